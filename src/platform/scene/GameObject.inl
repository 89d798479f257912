#pragma once
// Template members of GameObject.
#include <type_traits>

#include "platform/scene/Component.h"

namespace tl {

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  addComponent(std::move(c));
  return ref;
}

namespace detail {
// One address per component type, used as its key in an object's lookup list.
template <class T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

template <class T>
T* GameObject::findComponentUncached() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponent() const {
  const void* key = &detail::kComponentTypeKey<std::remove_cv_t<T>>;
  for (const TypeLookup& l : typeLookups_)
    if (l.type == key) return static_cast<T*>(l.found);
  T* found = findComponentUncached<T>();
  if (typeLookups_.size() >= kMaxTypeLookups) typeLookups_.clear();
  typeLookups_.push_back({key, const_cast<std::remove_cv_t<T>*>(found)});
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  if (!getComponent<T>()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (GameObject* c : children_) {
    if (!includeInactive && !c->activeSelf()) continue;
    if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    for (auto* t : o.getComponents<T>()) out.push_back(t);
    for (GameObject* c : o.children_)
      if (includeInactive || c->activeSelf()) walk(*c);
  };
  if (includeInactive || activeInHierarchy()) walk(*this);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace tl
