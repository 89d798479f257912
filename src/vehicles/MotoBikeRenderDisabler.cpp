/*
 * Collects the bike's mesh renderers once at start, then sets them all alike each frame from the
 * parent's movement.
 */
#include "vehicles/MotoBikeRenderDisabler.h"

#include "platform/render/MeshRenderer.h"
#include "player/CharacterMovement.h"

namespace vehicles {

void MotoBikeRenderDisabler::onStart() {
  for (tl::MeshRenderer* r : gameObject().getComponentsInChildren<tl::MeshRenderer>(/*includeInactive=*/true))
    _meshRenderers.emplace_back(r);
}

void MotoBikeRenderDisabler::onFrame() {
  tl::GameObject* parent = gameObject().parent();
  // A movement once found is kept for later mounts; the search repeats each frame only until then.
  if (parent && parent->compareTag("PlayerLeader") && !isFoundChar) {
    characterMovement = parent->getComponent<player::CharacterMovement>();
    isFoundChar = characterMovement.tryGet() != nullptr;
  }
  // Under a parent with no movement found, the meshes keep their last state.
  if (parent) {
    if (auto* movement = characterMovement.tryGet()) setDrawn(movement->enabled());
  } else {
    setDrawn(true);
  }
}

void MotoBikeRenderDisabler::setDrawn(bool drawn) {
  for (auto& ref : _meshRenderers)
    if (tl::MeshRenderer* r = ref.tryGet()) r->setEnabled(drawn);
}

}  // namespace vehicles
