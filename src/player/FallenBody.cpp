/*
 * Turns a dead fighter into a separate body without collisions by handing its children over, then
 * schedules both for removal, the fighter at once and the body after its time.
 */
#include "player/FallenBody.h"

#include <algorithm>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace player {

FallenBody& FallenBody::leave(tl::GameObject& fighter, float seconds) {
  tl::Scene& scene = fighter.scene();
  tl::GameObject& body = scene.createObject(fighter.name() + " (body)");
  // Pose and world scale are matched before the parts come over, so they stay where they were.
  body.setPosition(fighter.position());
  body.setRotation(fighter.rotation());
  body.setLocalScale(fighter.lossyScale());
  // Held in a list of its own, because setParent takes parts out of the fighter during the loop.
  const std::vector<tl::GameObject*> parts = fighter.children();
  for (tl::GameObject* part : parts) part->setParent(&body);
  for (tl::Collider* c : body.getComponentsInChildren<tl::Collider>()) c->setEnabled(false);
  auto& fallen = body.addComponent<FallenBody>();
  fallen.fighterPath_ = fighter.path();
  fallen.seconds_ = std::max(0.0f, seconds);
  fallen.since_ = scene.engine().time().time();
  scene.destroy(fighter);
  scene.destroy(body, fallen.seconds_);
  return fallen;
}

double FallenBody::lyingFor() const { return engine().time().time() - since_; }

}  // namespace player
