#pragma once
// The game's access to the saved-state store: integers and floats by key, with the reader's
// default. The process has one bound store: the game binds the engine's persistent store when it
// sets up an engine; until then an in-memory store stands in (tests built on scenes of their own
// use it directly). A fresh engine starts a fresh in-memory store and unbinds the persistent one.
#include <map>
#include <string>

#include "persistence/Keys.h"
#include "persistence/SavedRanges.h"

namespace game {

class SavedStateStore {
 public:
  virtual ~SavedStateStore() = default;
  virtual int getInt(const std::string& key, int defaultValue) = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual float getFloat(const std::string& key, float defaultValue) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;

  // What the game reads back: the stored value (or the default) brought into the key's range
  // (persistence/SavedRanges.h), with a warning naming a key whose value was outside it.
  int readInt(const std::string& key, int defaultValue) { return keys::clampReadInt(key, getInt(key, defaultValue)); }
  float readFloat(const std::string& key, float defaultValue) {
    return keys::clampReadFloat(key, getFloat(key, defaultValue), defaultValue);
  }

  // Typed keys of the catalogue, read back as above.
  int get(keys::IntKey k, int defaultValue) { return readInt(k.name, defaultValue); }
  void set(keys::IntKey k, int value) { setInt(k.name, value); }
  float get(keys::FloatKey k, float defaultValue) { return readFloat(k.name, defaultValue); }
  void set(keys::FloatKey k, float value) { setFloat(k.name, value); }
  int get(keys::IntKeyPrefix k, int id, int defaultValue) { return readInt(keys::keyFor(k, id), defaultValue); }
  void set(keys::IntKeyPrefix k, int id, int value) { setInt(keys::keyFor(k, id), value); }
  float get(keys::FloatKeyPrefix k, int id, float defaultValue) { return readFloat(keys::keyFor(k, id), defaultValue); }
  void set(keys::FloatKeyPrefix k, int id, float value) { setFloat(keys::keyFor(k, id), value); }
};

// Values kept in memory only. A key holds one type at a time; reading it as the other type gives
// the default, as the persistent store does.
class MemorySavedState final : public SavedStateStore {
 public:
  struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0;
  };
  int getInt(const std::string& key, int defaultValue) override;
  void setInt(const std::string& key, int value) override;
  float getFloat(const std::string& key, float defaultValue) override;
  void setFloat(const std::string& key, float value) override;
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
};

// The bound store.
SavedStateStore& savedState();
// Binds `store` (not owned; it must outlive its use), or the in-memory store again for nullptr.
void bindSavedState(SavedStateStore* store);
// Binds the engine's persistent preference store (`tl::prefs()`, whichever store is open).
void bindPersistentSavedState();

}  // namespace game
