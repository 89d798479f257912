#pragma once
// The scene's signal bus: publish and subscribe keyed by the exact type of a signal record.
// Firing a record gives every handler under that type its own fresh copy, in subscription order;
// a handler that throws is logged with its trace and the delivery goes on.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

namespace game {

// The C++ name of a type without its namespaces ("AnalyticsHandler", "StartMenu::OnStartLevel").
std::string readableTypeName(std::type_index type);

// Marker base of every signal record.
struct ISignal {};

// Identifies a handler method independently of the object it is called on.
struct MethodId {
  std::type_index type = typeid(void);
  std::string bytes;
  bool operator==(const MethodId&) const = default;

  template <class M>
  static MethodId of(M method) {
    MethodId id;
    id.type = typeid(M);
    id.bytes.assign(reinterpret_cast<const char*>(&method), sizeof method);
    return id;
  }
};

// One subscription: the subscriber and its handler method.
class ActualPointerToMethod {
 public:
  using Call = std::function<void(void* obj, const void* data)>;
  // `engineObject` is the subscriber seen as an engine object (for liveness and log lines), or
  // nullptr for a subscriber of another kind.
  ActualPointerToMethod(void* obj, const tl::Object* engineObject, MethodId info, Call call, std::string what)
      : _obj(obj),
        _engineObject(engineObject),
        _life(engineObject ? engineObject->lifeToken() : nullptr),
        _info(std::move(info)),
        _call(std::move(call)),
        _what(std::move(what)) {}

  // Calls the handler with `data` (the handler gets its own copy); a handler that throws is
  // logged and the call returns normally. An absent or destroyed subscriber is skipped.
  void CallAll(const void* data) const;
  // Same subscriber (identity) and same method.
  bool IsSame(const void* obj, const MethodId& info) const { return obj == _obj && info == _info; }

 private:
  void* _obj;
  const tl::Object* _engineObject;
  std::shared_ptr<tl::LifeToken> _life;
  MethodId _info;
  Call _call;
  std::string _what;
};

// A typed callback: a handler method bound to its subscriber, taking a record of type T (by value
// or by reference; it gets its own copy either way). Made with `SignalCallback<T>::of`.
template <class T>
class SignalCallback {
 public:
  template <class C, class P>
  static SignalCallback of(C* obj, void (C::*method)(P)) {
    static_assert(std::is_same_v<std::remove_cvref_t<P>, T>, "the handler must take the record type");
    SignalCallback cb;
    cb.target_ = obj;
    if constexpr (std::is_base_of_v<tl::Object, C>) cb.engineObject_ = obj;
    cb.method_ = MethodId::of(method);
    cb.call_ = [method](void* target, const void* data) {
      T copy = *static_cast<const T*>(data);
      (static_cast<C*>(target)->*method)(copy);
    };
    return cb;
  }
  void* target() const { return target_; }
  const tl::Object* engineObject() const { return engineObject_; }
  const MethodId& method() const { return method_; }
  const ActualPointerToMethod::Call& call() const { return call_; }

 private:
  void* target_ = nullptr;
  const tl::Object* engineObject_ = nullptr;
  MethodId method_;
  ActualPointerToMethod::Call call_;
};

// A callback of `method` on `obj`, typed by the record the method takes.
template <class C, class P>
SignalCallback<std::remove_cvref_t<P>> makeSignalCallback(C* obj, void (C::*method)(P)) {
  return SignalCallback<std::remove_cvref_t<P>>::of(obj, method);
}

class SignalBus final : public tl::Object {
 public:
  using List = std::vector<std::shared_ptr<const ActualPointerToMethod>>;

  SignalBus() = default;
  ~SignalBus() override = default;
  std::string describe() const override { return "SignalBus"; }

  // Subscribes `method` of `obj` under the record type of its one parameter (taken by value or by
  // reference: either way it receives its own copy).
  template <class C, class T>
  SignalBus& Sub(C* obj, void (C::*method)(T)) {
    return Sub(makeSignalCallback(obj, method));
  }
  // The same as subscribing the callback's target and method under its record type T.
  template <class T>
  SignalBus& Sub(const SignalCallback<T>& callback) {
    GetList(typeid(T)).push_back(std::make_shared<const ActualPointerToMethod>(
        callback.target(), callback.engineObject(), callback.method(), callback.call(),
        "signal handler for " + readableTypeName(typeid(T))));
    return *this;
  }
  template <class C, class T>
  SignalBus& UnSub(C* obj, void (C::*method)(T)) {
    return UnSub(typeid(std::remove_cvref_t<T>), obj, MethodId::of(method));
  }
  template <class T>
  SignalBus& UnSub(const SignalCallback<T>& callback) {
    return UnSub(typeid(T), callback.target(), callback.method());
  }
  SignalBus& UnSub(std::type_index type, const void* obj, const MethodId& info);

  template <class T>
  SignalBus& Fire(const T& data) {
    // A snapshot of the list: handlers may (un)subscribe while a delivery runs without disturbing it.
    List list = GetList(typeid(T));
    for (const auto& entry : list) entry->CallAll(&data);
    return *this;
  }

  // The list of `type`, made empty on first use.
  List& GetList(std::type_index type) { return _dictionary[type]; }
  size_t typeCount() const { return _dictionary.size(); }
  void Clear() { _dictionary.clear(); }
  void Dispose() { Clear(); }

 private:
  std::unordered_map<std::type_index, List> _dictionary;
};

}  // namespace game
