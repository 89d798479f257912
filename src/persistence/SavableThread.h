#pragma once
// The autosave worker of the save store: a thread of its own that, every 100 ms, writes the
// whole store to its file when the store's change counter has moved since the last write. A
// failed write is tried again on the next pass. Disposing stops the worker and writes the
// changes it had not written yet, once, so nothing changed before disposal is lost.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "persistence/DataSource.h"
#include "persistence/FileInterface.h"

namespace game {

struct SavableContext {
  std::string SourceFilePath;
};

// What the worker reads of the store. Both calls are safe from any thread; DataSource() is a
// consistent copy, at least as new as a SavedTimes() value read before it.
class ISavableContainer {
 public:
  virtual ~ISavableContainer() = default;
  virtual uint64_t SavedTimes() const = 0;
  virtual game::DataSource DataSource() const = 0;
};

class SavableThread {
 public:
  static constexpr auto kPassInterval = std::chrono::milliseconds(100);

  SavableThread(std::shared_ptr<IFileInterface> file, SavableContext context, ISavableContainer& container);
  // Stops the worker without a final write (the owner disposes first).
  ~SavableThread();
  SavableThread(const SavableThread&) = delete;
  SavableThread& operator=(const SavableThread&) = delete;

  // Starts the worker; warns "Thread is already started" when it runs already.
  void StartAutoSave();
  // Replaces `data` with the file's content (an empty store when the file is missing). Throws
  // SaveFileError when the file ends inside the int values or is malformed.
  void ReadFile(game::DataSource& data);
  // Writes the container's data now; throws when the file interface fails.
  void WriteFile();
  // Stops the worker and writes pending changes once. Safe to call more than once.
  void Dispose();

  bool IsAutoSaving() const;
  // The change count of the store that the file holds.
  uint64_t CurrentSaveTime() const { return _currentSaveTime.load(); }

 private:
  void stopWorker();
  void autoSaveLoop();
  void savePass();

  std::shared_ptr<IFileInterface> _file;
  SavableContext _context;
  ISavableContainer& _container;
  std::atomic<uint64_t> _currentSaveTime{0};
  bool _isAutoSave = false;  // guarded by mutex_
  bool everStarted_ = false;
  bool failing_ = false;  // the worker's own: warns once per run of failed writes
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
};

}  // namespace game
