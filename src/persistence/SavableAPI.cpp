/*
 * Keeps the typed values in one DataSource behind a mutex that callers and the autosave worker
 * share. Saves, deletes and gets pass through three templates, which a macro wires to the count,
 * ids and values of each type. Saves and deletes move a change counter, which the worker compares
 * with its own record to decide whether to write.
 */
#include "persistence/SavableAPI.h"

#include "persistence/SavableAPIUtils.h"
#include "platform/core/Log.h"

namespace game {

// _savable is declared last, so the mutex and data it reaches through this object exist before it
// and outlive it.
SavableAPI::SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file)
    : context_(context), _savable(std::move(file), std::move(context), *this) {
  game::DataSource read;
  _savable.ReadFile(read);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    _data = std::move(read);
  }
  // Started only once the file's data is in place, so the worker can't write an empty store over
  // the file.
  _savable.StartAutoSave();
}

SavableAPI::~SavableAPI() { Dispose(); }

void SavableAPI::Dispose() { _savable.Dispose(); }

game::DataSource SavableAPI::DataSource() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return _data;
}

std::vector<uint16_t> SavableAPI::GetAllIdsOfString() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return _data.StringIds;
}

template <class T>
void SavableAPI::save(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id,
                      const T& value, const char* typeName) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!SavableAPIUtils::Update(count, ids, values, id, value)) {
    tl::log::error("Save store '" + context_.SourceFilePath + "': the " + typeName + " values are full (" +
                   std::to_string(SavableAPIUtils::kMaxCount) + "), id " + std::to_string(id) + " not saved");
    return;
  }
  // Raised inside the lock, after the change: whoever reads the new count and then copies the data
  // gets this change too.
  ++savedTimes_;
}

template <class T>
void SavableAPI::remove(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  SavableAPIUtils::Delete(ids, values, count, id);
  ++savedTimes_;
}

// In a full section an absent id still returns the default, but nothing is stored.
template <class T>
T SavableAPI::get(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id,
                  const T& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  return SavableAPIUtils::GetValue(count, ids, values, id, defaultValue);
}

// decay_t turns the string reference type into std::string, so a text is returned as a copy made
// under the lock, not as a reference into the array.
#define TL_SAVABLE_TYPE(Name, Type, CountField, IdsField, ValuesField, typeName)                              \
  void SavableAPI::Save##Name(uint16_t id, Type value) {                                                     \
    save(_data.CountField, _data.IdsField, _data.ValuesField, id, value, typeName);                          \
  }                                                                                                          \
  void SavableAPI::Delete##Name(uint16_t id) { remove(_data.CountField, _data.IdsField, _data.ValuesField, id); } \
  auto SavableAPI::Get##Name(uint16_t id, Type defaultValue)->std::decay_t<Type> {                           \
    return get(_data.CountField, _data.IdsField, _data.ValuesField, id, std::decay_t<Type>(defaultValue));   \
  }

TL_SAVABLE_TYPE(Int, int32_t, CountInts, IntIds, Ints, "int")
TL_SAVABLE_TYPE(UInt, uint32_t, CountUInts, UIntIds, UInts, "uint")
TL_SAVABLE_TYPE(Long, int64_t, CountLong, LongIds, Longs, "long")
TL_SAVABLE_TYPE(ULong, uint64_t, CountULong, ULongIds, ULongs, "ulong")
TL_SAVABLE_TYPE(Float, float, CountFloat, FloatIds, Floats, "float")
TL_SAVABLE_TYPE(Double, double, CountDouble, DoubleIds, Doubles, "double")
TL_SAVABLE_TYPE(String, const std::string&, CountString, StringIds, Strings, "string")

#undef TL_SAVABLE_TYPE

}  // namespace game
