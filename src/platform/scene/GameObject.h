#pragma once
// Scene objects: name, tag, layer, active flag, transform, children in insertion order, and the
// components they own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tl {

class Component;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  std::string describe() const override { return path(); }

  // Identity
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // "Root/Child/Grandchild"
  std::string path() const;
  Scene& scene() const { return *scene_; }
  uint64_t creationIndex() const { return creationIndex_; }

  // Activation
  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by every activation and re-parenting, so it is cheap to ask every frame.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyPending() const { return destroyPending_; }

  // Hierarchy
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int i) const;
  GameObject* root();
  bool isDescendantOf(const GameObject* ancestor) const;
  // Re-parents; keeps the world position, rotation and scale when `keepWorld`.
  void setParent(GameObject* parent, bool keepWorld = true);
  GameObject* findChild(const std::string& name) const;
  // Pre-order walk of this object and its descendants.
  void visit(const std::function<void(GameObject&)>& fn);

  // Transform (local)
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEuler() const { return math::toEuler(localRot_); }
  void setLocalEuler(const Vec3& e) { setLocalRotation(math::fromEuler(e)); }
  // Transform (world). Kept from the last time they were asked for until this object's or an
  // ancestor's local transform or parent changes.
  Vec3 position() const {
    if (worldDirty_) refreshWorld();
    return worldPos_;
  }
  Quat rotation() const {
    if (worldDirty_) refreshWorld();
    return worldRot_;
  }
  Vec3 lossyScale() const {
    if (worldDirty_) refreshWorld();
    return worldScale_;
  }
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 euler() const { return math::toEuler(rotation()); }
  void setEuler(const Vec3& e) { setRotation(math::fromEuler(e)); }
  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  // A zero vector leaves the rotation as it is; others are normalised.
  void setForward(const Vec3& f);
  void lookAt(const Vec3& point, const Vec3& up = math::kUp);
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  // Raised by every transform write; lets physics notice objects moved by game code.
  uint64_t transformVersion() const { return transformVersion_; }

  // Components
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // T on active objects of this subtree (this one included), or also inactive ones.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

 private:
  friend class Scene;
  void propagateActivation(bool nowActive);
  // The world transform of this object from its parent's (which is brought up to date first).
  void refreshWorld() const;
  // This object and everything below it need their world transforms computed again.
  void markWorldDirty();
  // Recomputes activity in the hierarchy here and, where it changed, below.
  void refreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Set when the cached world transform is stale; a stale object's descendants are stale too.
  mutable bool worldDirty_ = true;
  bool destroyPending_ = false;
  bool dying_ = false;  // its end-of-frame destroy has begun
  bool changeNoted_ = false;
  void noteChanged();
  uint64_t creationIndex_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Answers of getComponent<T> by type, found or not. Components leave an object only with it,
  // so only an added component can change an answer: adding clears the list.
  struct TypeLookup {
    const void* type;
    void* found;
  };
  static constexpr size_t kMaxTypeLookups = 24;
  mutable std::vector<TypeLookup> typeLookups_;
  template <class T>
  T* findComponentUncached() const;
  Vec3 localPos_{0.0f};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Vec3 worldPos_{0.0f};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1.0f};
  uint64_t transformVersion_ = 0;
};

}  // namespace tl

#include "platform/scene/GameObject.inl"
