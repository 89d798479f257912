#pragma once
// Injection points and signal handlers of the injected framework classes. Each class keeps a
// table beside it, built once: its fields with their mark (`In`, `Get`, `GetChild`, `Find`) and
// its handler methods (`Sub`), and a link to its base class's table.
//
//   const InjectionClass& SceneProgression::injectionTable() {
//     static const InjectionClass table = InjectionClass("SceneProgression", &InjectedMono::injectionTable())
//                                             .in("_analytics", &SceneProgression::_analytics);
//     return table;
//   }
//
// Field kinds: `tl::Ref<T>` is a single field, `std::vector<tl::Ref<T>>` an array and
// `std::list<tl::Ref<T>>` a list (lists are refused by `Get`, `GetChild` and `Find` with an error).
#include <functional>
#include <list>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/SignalBus.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace game {

enum class InjectMark { In, Get, GetChild, Find };
enum class FieldShape { Single, Array, List };

using Injectables = std::vector<tl::Ref<tl::Object>>;

// "In", "Get", "GetChild" or "Find".
const char* injectMarkName(InjectMark mark);

struct InjectionPoint {
  std::string field;
  InjectMark mark;
  std::type_index declaredType;
  FieldShape shape;
  std::function<void(tl::Component& self, const Injectables& injectables)> apply;
};

struct SignalHandlerEntry {
  std::string method;
  std::type_index signal;
  std::function<void(SignalBus&, tl::Component&)> subscribe;
  std::function<void(SignalBus&, tl::Component&)> unsubscribe;
};

class InjectionClass {
 public:
  InjectionClass(std::string className, const InjectionClass* base) : className_(std::move(className)), base_(base) {}

  const std::string& className() const { return className_; }
  const InjectionClass* base() const { return base_; }
  const std::vector<InjectionPoint>& points() const { return points_; }
  const std::vector<SignalHandlerEntry>& handlers() const { return handlers_; }

  // `In`: the first injectable whose exact type is T; for an interface (an abstract T), the first
  // injectable that implements it.
  template <class C, class T>
  InjectionClass& in(const char* name, tl::Ref<T> C::*field) {
    points_.push_back({name, InjectMark::In, typeid(T), FieldShape::Single,
                       [field](tl::Component& self, const Injectables& all) {
                         for (const auto& obj : all) {
                           tl::Object* o = obj.tryGet();
                           T* found = nullptr;
                           if constexpr (std::is_abstract_v<T>) found = o ? dynamic_cast<T*>(o) : nullptr;
                           else if (o && typeid(*o) == typeid(T)) found = static_cast<T*>(o);
                           if (found) {
                             owner<C>(self).*field = tl::Ref<T>(found);
                             return;
                           }
                         }
                       }});
    return *this;
  }

  template <class C, class T>
  InjectionClass& get(const char* name, tl::Ref<T> C::*field) {
    return single(name, InjectMark::Get, field, [](tl::Component& self) { return self.gameObject().getComponent<T>(); });
  }
  template <class C, class T>
  InjectionClass& get(const char* name, std::vector<tl::Ref<T>> C::*field) {
    return array(name, InjectMark::Get, field, [](tl::Component& self) { return self.gameObject().getComponents<T>(); });
  }
  template <class C, class T>
  InjectionClass& getChild(const char* name, tl::Ref<T> C::*field) {
    // A single field also finds a component on an inactive descendant.
    return single(name, InjectMark::GetChild, field,
                  [](tl::Component& self) { return self.gameObject().getComponentInChildren<T>(true); });
  }
  template <class C, class T>
  InjectionClass& getChild(const char* name, std::vector<tl::Ref<T>> C::*field) {
    return array(name, InjectMark::GetChild, field,
                 [](tl::Component& self) { return self.gameObject().getComponentsInChildren<T>(false); });
  }
  template <class C, class T>
  InjectionClass& find(const char* name, tl::Ref<T> C::*field) {
    return single(name, InjectMark::Find, field, [](tl::Component& self) { return self.scene().findObjectOfType<T>(); });
  }
  template <class C, class T>
  InjectionClass& find(const char* name, std::vector<tl::Ref<T>> C::*field) {
    return array(name, InjectMark::Find, field, [](tl::Component& self) { return self.scene().findObjectsOfType<T>(); });
  }
  template <class C, class T>
  InjectionClass& get(const char* name, std::list<tl::Ref<T>> C::*) {
    return refusedList<T>(name, InjectMark::Get, "No support for list");
  }
  template <class C, class T>
  InjectionClass& getChild(const char* name, std::list<tl::Ref<T>> C::*) {
    return refusedList<T>(name, InjectMark::GetChild, "Not support for list");
  }
  template <class C, class T>
  InjectionClass& find(const char* name, std::list<tl::Ref<T>> C::*) {
    return refusedList<T>(name, InjectMark::Find, "No support for list");
  }

  // `Sub`: a handler method taking one signal record.
  template <class C, class T>
  InjectionClass& sub(const char* name, void (C::*method)(T)) {
    handlers_.push_back({name, typeid(std::remove_cvref_t<T>),
                         [method](SignalBus& bus, tl::Component& self) { bus.Sub(&owner<C>(self), method); },
                         [method](SignalBus& bus, tl::Component& self) { bus.UnSub(&owner<C>(self), method); }});
    return *this;
  }

 private:
  template <class C>
  static C& owner(tl::Component& self) {
    return dynamic_cast<C&>(self);
  }
  template <class C, class T, class FindFn>
  InjectionClass& single(const char* name, InjectMark mark, tl::Ref<T> C::*field, FindFn findFn) {
    points_.push_back({name, mark, typeid(T), FieldShape::Single,
                       [field, findFn](tl::Component& self, const Injectables&) {
                         owner<C>(self).*field = tl::Ref<T>(findFn(self));
                       }});
    return *this;
  }
  template <class C, class T, class FindFn>
  InjectionClass& array(const char* name, InjectMark mark, std::vector<tl::Ref<T>> C::*field, FindFn findFn) {
    points_.push_back({name, mark, typeid(T), FieldShape::Array,
                       [field, findFn](tl::Component& self, const Injectables&) {
                         std::vector<tl::Ref<T>> found;
                         for (T* t : findFn(self)) found.emplace_back(t);
                         owner<C>(self).*field = std::move(found);
                       }});
    return *this;
  }
  template <class T>
  InjectionClass& refusedList(const char* name, InjectMark mark, const char* message) {
    points_.push_back({name, mark, typeid(T), FieldShape::List,
                       [message](tl::Component&, const Injectables&) { tl::log::error(message); }});
    return *this;
  }

  std::string className_;
  const InjectionClass* base_;
  std::vector<InjectionPoint> points_;
  std::vector<SignalHandlerEntry> handlers_;
};

class InjectedMono;

// The injection engine (no state of its own).
class GeneralInstaller {
 public:
  // Fills every injection point of `to`'s class and of its bases, the most derived class first.
  void Inject(InjectedMono& to, const Injectables& injection) const;
  // Subscribes every handler of `to`'s class and of its bases, in table order.
  void SubscribeSignals(SignalBus& bus, InjectedMono& to) const;
  void UnSubscribeSignals(SignalBus& bus, InjectedMono& to) const;
};

}  // namespace game
