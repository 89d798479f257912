#pragma once
// The binary save store: typed values under 16-bit ids (each type its own id space), kept in
// memory and written to one file by the autosave worker whenever they have changed. The file is
// read once, at construction. Every operation is safe to call while the worker copies the data.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "persistence/DataSource.h"
#include "persistence/FileInterface.h"
#include "persistence/SavableThread.h"

namespace game {

class SavableAPI final : public ISavableContainer {
 public:
  // Reads the file and starts the autosave worker. Throws SaveFileError when the file is
  // malformed (it ends inside the int values, or inside a string).
  explicit SavableAPI(SavableContext context,
                      std::shared_ptr<IFileInterface> file = std::make_shared<LocalFileInterface>());
  // Disposes.
  ~SavableAPI() override;
  SavableAPI(const SavableAPI&) = delete;
  SavableAPI& operator=(const SavableAPI&) = delete;

  // Save and delete raise SavedTimes by 1 (a delete also when it finds nothing). Get returns the
  // stored value, or stores defaultValue and returns it; a stored default is written with the
  // next save but does not raise SavedTimes.
  void SaveInt(uint16_t id, int32_t value);
  void DeleteInt(uint16_t id);
  int32_t GetInt(uint16_t id, int32_t defaultValue);
  void SaveUInt(uint16_t id, uint32_t value);
  void DeleteUInt(uint16_t id);
  uint32_t GetUInt(uint16_t id, uint32_t defaultValue);
  void SaveLong(uint16_t id, int64_t value);
  void DeleteLong(uint16_t id);
  int64_t GetLong(uint16_t id, int64_t defaultValue);
  void SaveULong(uint16_t id, uint64_t value);
  void DeleteULong(uint16_t id);
  uint64_t GetULong(uint16_t id, uint64_t defaultValue);
  void SaveFloat(uint16_t id, float value);
  void DeleteFloat(uint16_t id);
  float GetFloat(uint16_t id, float defaultValue);
  void SaveDouble(uint16_t id, double value);
  void DeleteDouble(uint16_t id);
  double GetDouble(uint16_t id, double defaultValue);
  void SaveString(uint16_t id, const std::string& value);
  void DeleteString(uint16_t id);
  std::string GetString(uint16_t id, const std::string& defaultValue);

  std::vector<uint16_t> GetAllIdsOfString() const;

  // The number of changes since construction (not stored).
  uint64_t SavedTimes() const override { return savedTimes_.load(); }
  game::DataSource DataSource() const override;

  // Stops the autosave worker and writes the changes it had not written yet.
  void Dispose();
  const SavableThread& thread() const { return _savable; }

 private:
  template <class T>
  void save(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& value,
            const char* typeName);
  template <class T>
  void remove(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id);
  template <class T>
  T get(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& defaultValue);

  SavableContext context_;
  mutable std::mutex mutex_;
  std::atomic<uint64_t> savedTimes_{0};
  game::DataSource _data;
  SavableThread _savable;
};

}  // namespace game
