/*
 * Turns one shot into tracers and flying bullets, and plays muzzle flashes through separate calls.
 * fireBullets uses the flashes only for their positions and guns, so showing them takes a call to
 * playFlashes or playShownFlashes as well. Flash references that no longer resolve are skipped
 * throughout.
 */
#include "framework/Gunfire.h"

#include "framework/ShotTracer.h"

#include "platform/render/Effects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

void fireBullets(tl::GameObject& shooter, const tl::TemplateRef& projectile,
                 const std::vector<tl::Ref<tl::ParticleEffect>>& flashes, const tl::GameObject& target, float flight,
                 bool skipHiddenGuns) {
  if (!projectile) return;
  for (const auto& flashRef : flashes) {
    tl::ParticleEffect* flash = flashRef.tryGet();
    if (!flash) continue;
    if (skipHiddenGuns) {
      tl::GameObject* gun = flash->gameObject().parent();
      // A flash without a parent still fires.
      if (gun && !gun->activeInHierarchy()) continue;
    }
    traceShot(shooter, flash->gameObject().position(), target);
    tl::GameObject& bullet = projectile.instantiate(shooter.scene(), flash->gameObject().position());
    // A bullet at height 1.5 aimed at a target at (4, 0, 9) flies to (4, 1.5, 9).
    const tl::Vec3 end(target.position().x, bullet.position().y, target.position().z);
    // Held by handle, since the bullet may be gone before the tween completes.
    tl::Ref<tl::GameObject> bulletRef(&bullet);
    tl::tween::move(bullet, end, flight).onComplete([bulletRef] {
      if (tl::GameObject* b = bulletRef.tryGet()) b->scene().destroy(*b);
    });
  }
}

void playFlashes(const std::vector<tl::Ref<tl::ParticleEffect>>& flashes) {
  for (const auto& flashRef : flashes)
    if (auto* flash = flashRef.tryGet()) flash->play();
}

void playShownFlashes(const std::vector<tl::Ref<tl::ParticleEffect>>& flashes) {
  for (const auto& flashRef : flashes)
    if (auto* flash = flashRef.tryGet(); flash && flash->isActiveAndEnabled()) flash->play();
}

}  // namespace game
