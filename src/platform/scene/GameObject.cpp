/*
 * Keeps the object tree, with its activity flags and cached world transforms, consistent as game
 * code changes it. Transform writes store local values, mark the subtree stale and raise the
 * version; world values are worked out again only when asked for. Activity is stored per object
 * and pushed down the tree, and a change in it leads to creation, enable or disable hooks unless
 * the scene is still building. World-space setters convert to local values through the parent, so
 * they share the same path as local writes.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::refreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // A child's activity depends only on its own flag and this result, so an unchanged result means
  // nothing below can change.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* c : children_) c->refreshActiveInHierarchy();
}

void GameObject::markWorldDirty() {
  if (worldDirty_) return;  // and so is everything below
  worldDirty_ = true;
  for (GameObject* c : children_) c->markWorldDirty();
}

void GameObject::refreshWorld() const {
  if (!parent_) {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
  } else {
    // Cleaning the parent first, up to the highest stale ancestor, keeps fresh objects from
    // sitting under stale ones. markWorldDirty relies on this when it stops at an object that is
    // already stale.
    if (parent_->worldDirty_) parent_->refreshWorld();
    // Scale, then rotation, then offset: under an unrotated parent at (10, 0, 0) with scale 2,
    // local (1, 0, 0) becomes world (12, 0, 0).
    worldPos_ = parent_->worldPos_ + parent_->worldRot_ * (parent_->worldScale_ * localPos_);
    worldRot_ = glm::normalize(parent_->worldRot_ * localRot_);
    worldScale_ = parent_->worldScale_ * localScale_;
  }
  worldDirty_ = false;
}

void GameObject::noteChanged() { scene_->noteChanged(*this); }

void GameObject::setTag(std::string t) {
  if (tag_ == t) return;
  tag_ = std::move(t);
  scene_->noteHierarchyChanged();
}

void GameObject::setLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  noteChanged();
}

void GameObject::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markWorldDirty();
  ++transformVersion_;
  noteChanged();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  noteChanged();
  scene_->noteHierarchyChanged();
  bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActiveInHierarchy();
  bool now = activeInHierarchy();
  // Hooks follow the activity in the hierarchy, not the object's own flag: switching a child under
  // an inactive parent changes the flag but runs none.
  if (was != now && !scene_->building()) propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
  if (nowActive) {
    scene_->runCreation(*this);
  } else {
    // Disable hooks of everything that was live below this object.
    std::vector<GameObject*> subtree;
    // The subtree is listed before any disable hook runs, since a hook may re-parent objects.
    // Components are then walked by index because a hook may add one.
    visit([&](GameObject& o) { subtree.push_back(&o); });
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->refreshEnableState();
    scene_->scheduler().stopInactiveOwners();
  }
}

GameObject* GameObject::child(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// An object counts as its own descendant, which is also how setParent refuses to make an object
// its own parent.
bool GameObject::isDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->isDescendantOf(this)) return;  // would make a cycle
  scene_->noteHierarchyChanged();
  // World values must be read before the links change, while they still follow from the old
  // parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    scene_->detachRoot(*this);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else scene_->attachRoot(*this);
  refreshActiveInHierarchy();
  markWorldDirty();

  if (keepWorld) {
    // The local values are written directly, because the subtree was marked stale just above and
    // reading the parent's transform does not refresh this object.
    if (parent_) {
      Quat pr = parent_->rotation();
      Vec3 ps = parent_->lossyScale();
      // An axis on which the parent's scale is practically zero has no inverse, so it gives 0
      // instead of infinity or NaN.
      auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
      Vec3 local = glm::inverse(pr) * (worldPos - parent_->position());
      localPos_ = {safeDiv(local.x, ps.x), safeDiv(local.y, ps.y), safeDiv(local.z, ps.z)};
      localRot_ = glm::normalize(glm::inverse(pr) * worldRot);
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    } else {
      localPos_ = worldPos;
      localRot_ = worldRot;
      localScale_ = worldScale;
    }
  }
  ++transformVersion_;
  noteChanged();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !scene_->building()) propagateActivation(nowActive);
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void GameObject::visit(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // Copied after fn has run on this object, so children it adds here are visited, while later
  // changes to the child list do not disturb the loop.
  std::vector<GameObject*> snapshot = children_;
  for (GameObject* c : snapshot) c->visit(fn);
}

void GameObject::setLocalPosition(const Vec3& p) {
  localPos_ = p;
  markWorldDirty();
  ++transformVersion_;
  noteChanged();
}

void GameObject::setLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  markWorldDirty();
  ++transformVersion_;
  noteChanged();
}

void GameObject::setPosition(const Vec3& p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  Vec3 ps = parent_->lossyScale();
  // Undoes the parent's offset, rotation and scale in that order: with an unrotated parent at (10,
  // 0, 0) and scale 2, world (14, 0, 0) gives local (2, 0, 0).
  Vec3 local = glm::inverse(parent_->rotation()) * (p - parent_->position());
  auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
  setLocalPosition({safeDiv(local.x, ps.x), safeDiv(local.y, ps.y), safeDiv(local.z, ps.z)});
}

void GameObject::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void GameObject::setForward(const Vec3& f) {
  if (glm::length(f) < 1e-6f) return;
  setRotation(math::lookRotation(f, math::kUp));
}

void GameObject::lookAt(const Vec3& point, const Vec3& up) {
  Vec3 d = point - position();
  if (glm::length(d) < 1e-6f) return;
  setRotation(math::lookRotation(d, up));
}

void GameObject::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  Quat r = math::fromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace) setRotation(r * rotation());
  else setLocalRotation(localRot_ * r);
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
  Vec3 s = lossyScale();
  Vec3 l = glm::inverse(rotation()) * (world - position());
  auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(l.x, s.x), safeDiv(l.y, s.y), safeDiv(l.z, s.z)};
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set before registration and the hooks, which may reach the object through the
  // component.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  typeLookups_.clear();
  scene_->registerComponent(c);
  scene_->noteHierarchyChanged();
  // In a building scene or on an inactive object no hook runs here; creation is left to a later
  // activation.
  if (!scene_->building() && activeInHierarchy()) {
    if (!c.created_) {
      // Set before the hook, so an activation triggered from inside it finds the component already
      // created. Creation runs even for a disabled component, and the enable state is settled
      // after it.
      c.created_ = true;
      Engine::guarded(&c, "creation", [&] { c.onCreate(); });
    }
    c.refreshEnableState();
  }
  return c;
}

}  // namespace tl
