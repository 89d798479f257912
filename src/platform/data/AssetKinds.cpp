/*
 * Keeps an ordered list of asset kinds, each with a name, a path test and a loader that serves as
 * a check. Registering adds a kind or replaces the one with the same name, and a lookup returns
 * the first kind whose test accepts the path. The list starts empty, so kinds must be registered
 * before lookups can find them.
 */
#include "platform/data/AssetKinds.h"

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/audio/SoundClip.h"
#include "platform/input/InputScript.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tl::data {

namespace {
std::vector<AssetKind>& kinds() {
  static std::vector<AssetKind> all;
  return all;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool inFolder(const std::string& path, const std::string& folder) {
  // Matches the folder at the start of the path or deeper down: materials/a.json and
  // props/materials/a.json pass, mymaterials/a.json does not.
  return path.rfind(folder + "/", 0) == 0 || path.find("/" + folder + "/") != std::string::npos;
}
}  // namespace

void registerAssetKind(AssetKind kind) {
  for (auto& k : kinds())
    if (k.name == kind.name) {
      // Replacing in place keeps the kind's position, and with it its priority in lookups.
      k = std::move(kind);
      return;
    }
  kinds().push_back(std::move(kind));
}

// The pointer leads into the list, so do not hold it across a later registerAssetKind, which may
// move or replace the entry.
const AssetKind* assetKindOf(const std::string& relativePath) {
  for (const auto& k : kinds())
    if (k.matches(relativePath)) return &k;
  return nullptr;
}

void registerPlatformAssetKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  // The suffix kinds come before the folder kinds, so materials/hit.sound.json counts as a sound,
  // not a material.
  registerAssetKind({"animation graph", [](const std::string& p) { return endsWith(p, ".graph.json"); },
                     [](const std::filesystem::path& f) { loadAnimationGraph(f.string()); }});
  registerAssetKind({"animation clips", [](const std::string& p) { return endsWith(p, ".clips.json"); },
                     [](const std::filesystem::path& f) { loadAnimationSet(f.string()); }});
  registerAssetKind({"sound", [](const std::string& p) { return endsWith(p, ".sound.json"); },
                     [](const std::filesystem::path& f) { loadSoundClip(f.string()); }});
  registerAssetKind({"material", [](const std::string& p) { return inFolder(p, "materials"); },
                     [](const std::filesystem::path& f) { materials::load(f); }});
  registerAssetKind({"mesh", [](const std::string& p) { return inFolder(p, "meshes"); },
                     [](const std::filesystem::path& f) { meshes::load(f); }});
  registerAssetKind({"input script", [](const std::string& p) { return inFolder(p, "input"); },
                     [](const std::filesystem::path& f) { InputScript::load(f); }});
}

}  // namespace tl::data
