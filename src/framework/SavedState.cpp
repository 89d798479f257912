/*
 * Implements the in-memory store and selects which store savedState() returns. The choice is one
 * process-wide Binding: a bound pointer wins, and without one the memory store answers. The
 * persistent variant holds no values and forwards each call to tl::prefs().
 */
#include "framework/SavedState.h"

#include <memory>

#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace game {

int MemorySavedState::getInt(const std::string& key, int defaultValue) {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.isFloat ? it->second.i : defaultValue;
}

// Replaces the whole entry, type included: after setFloat("a", 2.5) and setInt("a", 3),
// getFloat("a", 1) gives 1.
void MemorySavedState::setInt(const std::string& key, int value) { values_[key] = Value{false, value, 0}; }

float MemorySavedState::getFloat(const std::string& key, float defaultValue) {
  auto it = values_.find(key);
  return it != values_.end() && it->second.isFloat ? it->second.f : defaultValue;
}

void MemorySavedState::setFloat(const std::string& key, float value) { values_[key] = Value{true, 0, value}; }

namespace {
struct Binding {
  std::unique_ptr<MemorySavedState> memory = std::make_unique<MemorySavedState>();
  SavedStateStore* bound = nullptr;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
Binding& binding() {
  static Binding b;
  return b;
}
const bool registered = [] {
  tl::statics::registerReset("SavedState", [] {
    // Destroys the old memory store, so a reference obtained from savedState() must not be kept
    // across a reset.
    binding().memory = std::make_unique<MemorySavedState>();
    binding().bound = nullptr;
  });
  return true;
}();
}  // namespace

SavedStateStore& savedState() {
  Binding& b = binding();
  return b.bound ? *b.bound : *b.memory;
}

void bindSavedState(SavedStateStore* store) { binding().bound = store; }

namespace {
// Every call goes to the current persistent store, so reopening it elsewhere needs no rebinding.
class PersistentSavedState final : public SavedStateStore {
 public:
  int getInt(const std::string& key, int defaultValue) override { return tl::prefs().getInt(key, defaultValue); }
  void setInt(const std::string& key, int value) override { tl::prefs().setInt(key, value); }
  float getFloat(const std::string& key, float defaultValue) override {
    return tl::prefs().getFloat(key, defaultValue);
  }
  void setFloat(const std::string& key, float value) override { tl::prefs().setFloat(key, value); }
};
}  // namespace

void bindPersistentSavedState() {
  // Static because bindSavedState() keeps only a pointer to it.
  static PersistentSavedState persistent;
  bindSavedState(&persistent);
}

}  // namespace game
