#pragma once
// Components: the behaviour of an object. Hooks run in the frame order of the engine:
// creation (once, when the object is first active, even when disabled), enable, start (once,
// before the first physics-step or per-frame hook, never inside the call that enabled it),
// physics-step, triggers, per-frame, after-frame, disable and destruction.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace tl {

class Collider;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;
  std::string describe() const override;
  // The registered type name ("Collider", "PlayerController", ...). Cheap enough for every frame:
  // the name is stored for as long as the type is registered (or is the type's own name).
  virtual std::string_view typeName() const;

  GameObject& gameObject() const { return *gameObject_; }
  GameObject& transform() const { return *gameObject_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  // Setting the same value runs no hook.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }
  // Its destruction has begun (its object is destroyed, or its scene unloads).
  bool destroying() const { return destroyed_; }
  uint64_t creationIndex() const { return creationIndex_; }

  template <class T>
  T* getComponent() const { return gameObject_->getComponent<T>(); }

  // Routines run up to their first wait inside the call. Refused (with an error line and an
  // empty handle) while the object is inactive.
  RoutineHandle startRoutine(Routine routine, const char* name = "routine");
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Calls `fn` after `seconds` of game time, whatever the enabled flag or activity; dropped
  // when this component is destroyed.
  void invoke(const std::string& name, float seconds, std::function<void()> fn);
  template <class T>
  void invoke(void (T::*member)(), float seconds, const std::string& name = "call") {
    T* self = static_cast<T*>(this);
    invoke(name, seconds, [self, member] { (self->*member)(); });
  }

 protected:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The engine's own versions do nothing but note that the class has no such hook, so that the
  // component is left out of that phase from then on. Overrides do not call them.
  virtual void onPhysicsStep() { missingHooks_ |= kPhysicsStepHook; }
  virtual void onFrame() { missingHooks_ |= kFrameHook; }
  virtual void onAfterFrame() { missingHooks_ |= kAfterFrameHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 public:
  // Trigger contacts, delivered by the physics world to both objects' components.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

 private:
  void refreshEnableState();

  // The phases a component takes part in only when its class has the hook.
  enum : uint8_t { kPhysicsStepHook = 1, kFrameHook = 2, kAfterFrameHook = 4 };
  uint8_t missingHooks_ = 0;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableHookState_ = false;
  bool destroyed_ = false;
  bool destructionDone_ = false;
  uint64_t creationIndex_ = 0;
};

}  // namespace tl
