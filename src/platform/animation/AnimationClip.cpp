/*
 * Reads keyframed clips from JSON into an AnimationSet and samples their tracks at a given time.
 * Loading makes sure that each track it reads has a key and that key times lie within the clip and
 * never go back. Sampling relies on this and does no checks of its own. Rotations become
 * quaternions at load, so they blend by slerp, while positions and scales blend linearly.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/core/JsonReader.h"
#include "platform/render/ModelFile.h"

namespace tl {

namespace {

// Index of the key at or before `time` and the blend toward the next one.
std::pair<size_t, float> locate(const std::vector<float>& times, float time) {
  // Outside the keys the nearest end value is held without a blend. An empty track also gives
  // index 0, so callers need at least one key.
  if (times.size() < 2 || time <= times.front()) return {0, 0.0f};
  if (time >= times.back()) return {times.size() - 1, 0.0f};
  // With keys at 0, 0.3 and 0.6, time 0.45 gives next = 2, i = 1 and a blend of 0.5. The two
  // returns above keep `next` between 1 and the last index.
  size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  size_t i = next - 1;
  float span = times[next] - times[i];
  return {i, span > 0 ? (time - times[i]) / span : 0.0f};
}

AnimationTrack readTrack(const JsonReader& track, const char* key, TrackProperty property, const std::string& part,
                         float length) {
  AnimationTrack out;
  out.part = part;
  out.property = property;
  JsonReader keys = track[key];
  if (keys.size() == 0) keys.fail("needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    JsonReader k = keys[i];
    if (k.size() != 2) k.fail("expected [time, [x, y, z]]");
    float t = k[0].asFloat();
    // The small slack admits a last key that misses the length by float rounding.
    if (t < 0 || t > length + 1e-4f) k[0].fail("time outside the clip (0.." + std::to_string(length) + ")");
    // Equal times pass, which allows a jump between two values.
    if (!out.times.empty() && t < out.times.back()) k[0].fail("keys must be in time order");
    out.times.push_back(t);
    Vec3 v = k[1].asVec3();
    if (property == TrackProperty::Rotation) out.rotations.push_back(math::fromEuler(v));
    else out.values.push_back(v);
  }
  return out;
}

}  // namespace

Vec3 AnimationTrack::sampleVector(float time) const {
  auto [i, f] = locate(times, time);
  // At the last key there is no next one to blend with, so its value is returned as it is.
  if (f <= 0 || i + 1 >= values.size()) return values[i];
  return math::lerp(values[i], values[i + 1], f);
}

Quat AnimationTrack::sampleRotation(float time) const {
  auto [i, f] = locate(times, time);
  if (f <= 0 || i + 1 >= rotations.size()) return rotations[i];
  return math::slerp(rotations[i], rotations[i + 1], f);
}

const AnimationClip* AnimationSet::find(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimationSet> loadAnimationSet(const std::string& path) {
  if (isModelFile(path)) return loadModel(path)->animations;
  JsonReader root = JsonReader::open(path);
  auto set = std::make_shared<AnimationSet>();
  set->source = path;
  JsonReader clips = root["clips"];
  for (const std::string& name : clips.keys()) {
    JsonReader c = clips[name];
    AnimationClip clip;
    clip.name = name;
    clip.length = c["length"].asFloat();
    if (clip.length <= 0) c["length"].fail("must be above 0");
    JsonReader tracks = c["tracks"];
    for (size_t i = 0; i < tracks.size(); ++i) {
      JsonReader t = tracks[i];
      std::string part = t["part"].asString();
      bool any = false;
      // One entry can give up to three tracks for the same part, one per property.
      const std::pair<const char*, TrackProperty> properties[] = {
          {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation}, {"scale", TrackProperty::Scale}};
      for (auto [key, property] : properties) {
        if (!t.has(key)) continue;
        clip.tracks.push_back(readTrack(t, key, property, part, clip.length));
        any = true;
      }
      if (!any) t.fail("needs \"position\", \"rotation\" or \"scale\" keys");
    }
    set->clips.emplace(name, std::move(clip));
  }
  return set;
}

}  // namespace tl
