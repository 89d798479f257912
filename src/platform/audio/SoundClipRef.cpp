/*
 * Keeps one clip per path for the whole process, with a registered reset that empties the cache.
 */
#include "platform/audio/SoundClipRef.h"

#include <map>

#include "platform/scene/Engine.h"

namespace tl::sounds {

namespace {
std::map<std::string, std::shared_ptr<const SoundClip>>& cache() {
  static std::map<std::string, std::shared_ptr<const SoundClip>> loaded;
  return loaded;
}
}  // namespace

std::shared_ptr<const SoundClip> load(const std::string& file) {
  statics::registerReset("sound clips", [] { cache().clear(); });
  if (auto it = cache().find(file); it != cache().end()) return it->second;
  auto clip = loadSoundClip(file);
  // Stored only once loading has succeeded, so a failed file is tried again.
  cache()[file] = clip;
  return clip;
}

}  // namespace tl::sounds
