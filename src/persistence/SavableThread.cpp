/*
 * Runs the autosave loop on a worker thread and records which change count the file holds. A pass
 * compares that record with the container's counter and writes the whole store when it lags.
 * Stopping joins the worker, after which Dispose makes the last write on the caller's thread.
 */
#include "persistence/SavableThread.h"

#include "persistence/SaveFileFormat.h"
#include "platform/core/Log.h"

namespace game {

SavableThread::SavableThread(std::shared_ptr<IFileInterface> file, SavableContext context, ISavableContainer& container)
    : _file(std::move(file)), _context(std::move(context)), _container(container) {}

SavableThread::~SavableThread() { stopWorker(); }

void SavableThread::StartAutoSave() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (_isAutoSave) {
    tl::log::warning("Thread is already started");
    return;
  }
  // A worker stopped by Dispose has been joined there.
  _isAutoSave = true;
  everStarted_ = true;
  worker_ = std::thread([this] { autoSaveLoop(); });
}

bool SavableThread::IsAutoSaving() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return _isAutoSave;
}

void SavableThread::ReadFile(game::DataSource& data) {
  std::vector<uint8_t> bytes = _file->ReadBytes(_context.SourceFilePath);
  data = decodeSaveData(bytes, _context.SourceFilePath);
}

void SavableThread::WriteFile() { _file->WriteBytes(_context.SourceFilePath, encodeSaveData(_container.DataSource())); }

void SavableThread::autoSaveLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (_isAutoSave) {
    lock.unlock();
    savePass();
    lock.lock();
    wake_.wait_for(lock, kPassInterval, [this] { return !_isAutoSave; });
  }
}

void SavableThread::savePass() {
  // Read before WriteFile copies the data. If it is 4 here and a fifth change lands before the
  // copy, the file is still recorded as 4 and written again; read afterwards, a change missing
  // from the file could count as written.
  const uint64_t changes = _container.SavedTimes();
  if (_currentSaveTime.load() >= changes) return;
  try {
    WriteFile();
    _currentSaveTime = changes;
    if (failing_) tl::log::info("Save file '" + _context.SourceFilePath + "' written again");
    failing_ = false;
  } catch (const std::exception& e) {
    // Tried again on the next pass.
    _currentSaveTime = 0;
    if (!failing_)
      tl::log::warning("Save file '" + _context.SourceFilePath + "' could not be written, retrying: " + e.what());
    failing_ = true;
  }
}

void SavableThread::stopWorker() {
  {
    // Set under the mutex so the worker can't miss the wake-up between testing the flag and
    // waiting. The join comes after the unlock, because the worker needs the mutex to leave its
    // loop.
    std::lock_guard<std::mutex> lock(mutex_);
    _isAutoSave = false;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SavableThread::Dispose() {
  stopWorker();
  if (!everStarted_) return;
  const uint64_t changes = _container.SavedTimes();
  if (_currentSaveTime.load() >= changes) return;
  try {
    WriteFile();
    _currentSaveTime = changes;
  } catch (const std::exception& e) {
    // Logged, not rethrown: SavableAPI's destructor comes through here, and an exception leaving
    // it would end the program.
    tl::log::error("Save file '" + _context.SourceFilePath + "' could not be written on dispose: " + e.what());
  }
}

}  // namespace game
