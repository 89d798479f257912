#pragma once
// How the save store reaches its file.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class IFileInterface {
 public:
  virtual ~IFileInterface() = default;
  // Makes `bytes` the whole content of the file, creating it when absent. Throws on failure.
  virtual void WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) = 0;
  // The whole content of the file; no bytes when the file does not exist. Throws on failure.
  virtual std::vector<uint8_t> ReadBytes(const std::string& filePath) = 0;
};

// The local file system. A write is atomic: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the save file, so a crash leaves
// either the old file or the new one, never a half-written one.
//
// Damage is noticed beside the file, which keeps its own bytes: "<file>.sum" holds the length
// and CRC-32 of the file as written and of the generation before it, kept as
// "<file>.last-good". The check file is replaced first, then the sound save file becomes the
// last good one, then the new file takes its place, so every moment leaves a file that the
// check file vouches for. Reading a save file that does not match is reading a damaged one: it
// is moved aside as "<file>.damaged-<UTC time>" (never written over) and the last good file is
// read instead, or nothing when it does not match either. A save file without a check file
// (written before there were any) is read as it is. Temporary files left by a write that was
// killed are removed when the file is read.
class LocalFileInterface final : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> ReadBytes(const std::string& filePath) override;

  static std::string sidecarPath(const std::string& filePath);
  static std::string lastGoodPath(const std::string& filePath);

 private:
  static void removeStaleTemporaries(const std::string& filePath);
};

}  // namespace game
