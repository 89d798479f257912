#include "attacks/RayCastObjectScaler.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace attacks {

namespace {
// Whether the segment from `a` to `b` passes through the box (slab test).
bool crosses(const tl::Vec3& a, const tl::Vec3& b, const tl::Bounds& box) {
  const tl::Vec3 d = b - a;
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = box.min()[axis], hi = box.max()[axis];
    if (std::abs(d[axis]) < 1e-6f) {
      if (a[axis] < lo || a[axis] > hi) return false;
      continue;
    }
    float t0 = (lo - a[axis]) / d[axis], t1 = (hi - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}
}  // namespace

void RayCastObjectScaler::onStart() {
  if (tl::Camera* c = tl::Camera::main(scene())) camera = &c->gameObject();
  if (!target) target = scene().findWithTag("PlayerLeader");
  for (tl::GameObject* c : gameObject().children()) parts.emplace_back(c, c->localScale());
  // The prop stands still: the boxes it is drawn in at its authored size are what hides the view.
  for (tl::MeshRenderer* r : gameObject().getComponentsInChildren<tl::MeshRenderer>()) boxes.push_back(r->bounds());
}

bool RayCastObjectScaler::blocksView() {
  tl::GameObject* eye = camera.tryGet();
  tl::GameObject* seen = target.tryGet();
  if (!eye || !seen) return false;
  // Aim at the middle of the target's body rather than its feet.
  const tl::Vec3 from = eye->position();
  const tl::Vec3 to = seen->position() + tl::Vec3(0, 1, 0);
  for (const tl::Bounds& box : boxes)
    if (crosses(from, to, box)) return true;
  return false;
}

void RayCastObjectScaler::scaleTo(bool hidden) {
  isHidden = hidden;
  for (const auto& [part, size] : parts) {
    tl::GameObject* p = part.tryGet();
    if (!p) continue;
    tl::tween::kill(*p);
    tl::tween::scale(*p, hidden ? tl::Vec3(0.0f) : size, kTweenSeconds);
  }
}

void RayCastObjectScaler::onFrame() {
  const bool blocks = blocksView();
  if (blocks != isHidden) scaleTo(blocks);
}

}  // namespace attacks
