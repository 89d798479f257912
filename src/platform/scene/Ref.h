#pragma once
// Handles to objects and components. A handle tests false once its target is destroyed, and
// dereferencing a dead handle throws EngineError instead of touching freed memory.
// Two handles are equal when they point at the same object.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Error.h"

namespace tl {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  // A readable name for log lines ("Leader/Gun" or "Leader/Gun:Shooter").
  virtual std::string describe() const = 0;

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.rawUnchecked()), token_(other.token()) {}

  bool alive() const { return ptr_ && token_ && token_->alive; }
  explicit operator bool() const { return alive(); }

  T* get() const {
    if (!alive()) throw EngineError(ptr_ ? "handle to a destroyed object used" : "empty handle used");
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // The target, or nullptr when it is gone.
  T* tryGet() const { return alive() ? ptr_ : nullptr; }

  template <class U>
  Ref<U> as() const {
    U* u = alive() ? dynamic_cast<U*>(ptr_) : nullptr;
    return Ref<U>(u);
  }

  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  T* rawUnchecked() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    // A dead handle equals an empty one, as a destroyed object reads as absent.
    if (!alive() || !other.alive()) return alive() == other.alive();
    return token_ == other.token();
  }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* other) const { return other ? (alive() && ptr_ == other) : !alive(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace tl
