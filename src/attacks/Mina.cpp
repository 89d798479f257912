#include "attacks/Mina.h"

#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHealth.h"
#include "player/CameraFollowing.h"

namespace attacks {

void Mina::onTriggerEnter(tl::Collider& other) {
  if (isExplosed || !other.gameObject().compareTag("PlayerLeader")) return;
  isExplosed = true;
  leader = &other.gameObject();
  tl::Ref<Mina> self(this);
  auto done = [self] {
    if (Mina* m = self.tryGet()) m->blowUp();
  };
  // The light is the renderer's second material where it has two, else its only one (our meshes
  // draw one material each, so the mine's light is a renderer of its own).
  tl::MeshRenderer* renderer = _meshRenderer.tryGet();
  const auto* materials = renderer ? &renderer->materials() : nullptr;
  tl::MaterialPtr light = materials && !materials->empty() ? (*materials)[std::min<size_t>(1, materials->size() - 1)] : nullptr;
  if (!light) {
    // No light to blink: the same half second, then the blast.
    tl::tween::tweenFloat(gameObject(), [] { return 0.0f; }, [](float) {}, 1, kBlinkSwing * kBlinkSwings)
        .setEase(tl::Ease::Linear)
        .onComplete(done, self);
    return;
  }
  tl::tween::tweenColor(gameObject(), [light] { return light->color(); },
                        [light](tl::Color c) { light->setColor(tl::Material::kMainColor, c); }, color, kBlinkSwing)
      .setEase(tl::Ease::Linear)
      .setLoops(kBlinkSwings, tl::LoopType::Yoyo)
      .onComplete(done, self);
}

void Mina::blowUp() {
  isBlown = true;
  if (tl::GameObject* l = leader.tryGet(); l && glm::distance(l->position(), gameObject().position()) < kReach)
    if (auto* health = l->getComponent<player::PlayerHealth>()) health->TakeDamage(kDamage);
  if (tl::MeshRenderer* r = _meshRenderer.tryGet()) r->setEnabled(false);
  for (tl::MeshRenderer* r : gameObject().getComponentsInChildren<tl::MeshRenderer>()) r->setEnabled(false);
  if (_particleSystem) {
    tl::GameObject& blast = _particleSystem.instantiate(scene(), gameObject().position());
    blast.setLocalScale(blast.localScale() * kBlastScale);
    scene().destroy(blast, 3.0);
  }
  if (tl::SoundSource* s = _audioSource.tryGet()) s->play();
  player::CameraFollowing::shakeForBlast(scene(), gameObject().position());
}

}  // namespace attacks
