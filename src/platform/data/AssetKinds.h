#pragma once
// Asset files other than scenes, templates and settings (materials, meshes, animation graphs and
// clips, sound descriptions): each kind says which files are its own and loads one to check it.
#include <filesystem>
#include <functional>
#include <string>

namespace tl::data {

struct AssetKind {
  std::string name;
  // True for files of this kind; `relativePath` uses forward slashes from the content folder.
  std::function<bool(const std::string& relativePath)> matches;
  // Loads the file; throws with a message naming the file and field on bad content.
  std::function<void(const std::filesystem::path& file)> check;
};

void registerAssetKind(AssetKind kind);
// The kind of a file, or nullptr.
const AssetKind* assetKindOf(const std::string& relativePath);
// The engine's own asset kinds (repeated calls do nothing more).
void registerPlatformAssetKinds();

}  // namespace tl::data
