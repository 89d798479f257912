#pragma once
// Helpers for the save store tests: an in-memory file interface that can be told to fail, a
// temporary folder, and bytes written as hex.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/FileInterface.h"

namespace persistence_testing {

// "01 00 ff" -> {0x01, 0x00, 0xff}
inline std::vector<uint8_t> hexBytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

// Files in memory; the autosave worker writes from its own thread, so everything is locked.
class MemoryFileInterface final : public game::IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++attempts_;
    if (failuresLeft_ > 0) {
      --failuresLeft_;
      throw std::runtime_error("disk full");
    }
    files_[filePath] = bytes;
    history_.push_back(bytes);
    changed_.notify_all();
  }
  std::vector<uint8_t> ReadBytes(const std::string& filePath) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(filePath);
    return it == files_.end() ? std::vector<uint8_t>{} : it->second;
  }

  void put(const std::string& filePath, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[filePath] = std::move(bytes);
  }
  void failNextWrites(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    failuresLeft_ = count;
  }
  int writes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(history_.size());
  }
  int attempts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return attempts_;
  }
  std::vector<std::vector<uint8_t>> history() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return history_;
  }
  // Waits until at least `count` writes have succeeded; false if that does not happen within a
  // generous bound (the worker passes every 100 ms).
  bool waitForWrites(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return static_cast<int>(history_.size()) >= count; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::vector<std::vector<uint8_t>> history_;
  int failuresLeft_ = 0;
  int attempts_ = 0;
};

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("turfline-save-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace persistence_testing
