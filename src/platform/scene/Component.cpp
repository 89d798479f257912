/*
 * Carries the enabled state of a component and passes its routines and delayed calls to the
 * scene's scheduler. Enable and disable hooks go through refreshEnableState(), which compares the
 * wanted state with the last one announced. Apart from describe(), these methods expect the
 * component to be attached to an object.
 */
#include "platform/scene/Component.h"

#include "platform/data/Registry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace tl {

Component::~Component() = default;

std::string Component::describe() const {
  return (gameObject_ ? gameObject_->path() : std::string("?")).append(":").append(typeName());
}

std::string_view Component::typeName() const {
  if (const data::TypeInfo* t = data::registry().findOf(*this); t && !t->name.empty()) return t->name;
  // Unregistered types: the mangled name is a readable enough fallback.
  return typeid(*this).name();
}

Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().noteChanged(*gameObject_);
  scene().noteHierarchyChanged();
  // While the scene is being built only the flag changes; no hook runs from here.
  if (!scene().building()) refreshEnableState();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::refreshEnableState() {
  bool want = created_ && !destroyed_ && enabled_ && gameObject_->activeInHierarchy();
  if (want == enableHookState_) return;
  // Recorded before the hook runs, so a component that disables itself inside onEnable() gets its
  // onDisable() from the nested call, and no hook repeats.
  enableHookState_ = want;
  if (want) Engine::guarded(this, "enable", [this] { onEnable(); });
  else Engine::guarded(this, "disable", [this] { onDisable(); });
}

RoutineHandle Component::startRoutine(Routine routine, const char* name) {
  // Only the object's activity counts; a disabled component on an active object can still start
  // routines.
  if (!gameObject_->activeInHierarchy()) {
    log::error(std::string("Routine '") + name + "' could not be started because the object " +
               gameObject_->path() + " is inactive");
    return {};
  }
  return scene().scheduler().start(*this, std::move(routine), name);
}

void Component::stopRoutine(const RoutineHandle& handle) { scene().scheduler().stop(handle); }
void Component::stopAllRoutines() { scene().scheduler().stopAll(*this); }

void Component::invoke(const std::string& name, float seconds, std::function<void()> fn) {
  scene().scheduler().invoke(*this, name, seconds, std::move(fn));
}

}  // namespace tl
