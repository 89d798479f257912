#pragma once
// A sound clip named in level data by its *.sound.json file and rendered with the scene: the
// field holds the path it was named by and the shared clip. "" is none. The content check
// reports a path that is missing or does not load, naming the file, the object and the field.
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/data/Registry.h"

namespace tl {

struct SoundClipRef {
  std::string path;
  std::shared_ptr<const SoundClip> clip;
  explicit operator bool() const { return clip != nullptr; }
  operator const std::shared_ptr<const SoundClip>&() const { return clip; }
};

namespace sounds {
// The clip rendered from `file`, once per file until a fresh engine starts; throws EngineError
// naming the file and field on bad data.
std::shared_ptr<const SoundClip> load(const std::string& file);
}  // namespace sounds

}  // namespace tl

namespace tl::data {

template <>
struct FieldTraits<SoundClipRef> {
  static std::string kind() { return "asset sound"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_string()) return "expects an asset path";
    return checkAssetOfKind("sound", j.get<std::string>(), ctx);
  }
  static void read(const Json& j, SoundClipRef& s, LoadContext& ctx) {
    s.path = j.get<std::string>();
    s.clip = s.path.empty() ? nullptr : sounds::load(resolveAsset(ctx.contentDir, s.path));
  }
  static Json write(const SoundClipRef& s, const SaveContext&) { return s.path; }
};

}  // namespace tl::data
