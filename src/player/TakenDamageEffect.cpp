/*
 * Turns a hit flag on a health component into a timed glow of the mesh on the same object. onStart
 * fetches the renderer and lets the subclass find its health; onFrame then asks takeHit, and a hit
 * starts flash, which calls light to raise and later restore the emission. lit_ tells onDisable
 * whether a glow is left to undo.
 */
#include "player/TakenDamageEffect.h"

#include "platform/render/MeshRenderer.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace player {

void DamageFlash::onStart() {
  render = getComponent<tl::MeshRenderer>();
  findHealth();
}

void DamageFlash::onFrame() {
  if (render && takeHit()) startRoutine(flash(), "damageFlash");
}

void DamageFlash::onDisable() {
  if (lit_ && render) light(1.0f, false);
}

tl::Routine DamageFlash::flash() {
  light(kBoost, true);
  co_await tl::waitSeconds(kDuration);
  light(1.0f, false);
}

void DamageFlash::light(float factor, bool emission) {
  lit_ = emission;
  tl::MaterialPropertyBlock block;
  render->getPropertyBlock(block);
  const auto& materials = render->materials();
  for (size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i]) continue;
    if (emission)
      materials[i]->enableKeyword(kEmissionKeyword);
    else
      materials[i]->disableKeyword(kEmissionKeyword);
    // The base is read from the material while the scaled value goes into the block, so
    // overlapping flashes do not multiply: 0.4 becomes 1.0 each time, and factor 1 gives 0.4
    // again.
    const tl::Vec4 base = materials[i]->getVector(kEmissionColor);
    block.setVector(kEmissionColor, tl::Vec4(tl::Vec3(base) * factor, base.w));
    render->setPropertyBlock(block, static_cast<int>(i));
  }
}

bool TakenDamageEffect::takeHit() {
  auto* health = _playerHealth.tryGet();
  if (!health || !health->isDamageTaken || health->isKilled) return false;
  // Clearing the flag makes one hit start one flash.
  health->isDamageTaken = false;
  return true;
}

void TakenDamageEffect::findHealth() {
  tl::GameObject* root = gameObject().root();
  PlayerHealth* health = root ? root->getComponent<PlayerHealth>() : nullptr;
  // The direct parent is tried only when the root has no health.
  if (!health && gameObject().parent()) health = gameObject().parent()->getComponent<PlayerHealth>();
  _playerHealth = health;
}

bool TakenDamageEffectEnemy::takeHit() {
  auto* health = _playerHealth.tryGet();
  if (!health || !health->isDamageTaken || health->isKilled) return false;
  health->isDamageTaken = false;
  return true;
}

void TakenDamageEffectEnemy::findHealth() {
  _playerHealth = gameObject().parent() ? gameObject().parent()->getComponent<EnemyHealth>() : nullptr;
}

}  // namespace player
