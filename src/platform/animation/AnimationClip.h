#pragma once
// Clips are data: keyframed local positions, rotations and scales of named child parts of the
// animated object. An animation set is a named collection of clips; a controller's graph
// refers to clips by name, so swapping the set restyles the same graph.
//
// File format:
//   { "clips": { "Run": { "length": 0.6, "tracks": [
//       { "part": "LegL", "rotation": [[0, [35, 0, 0]], [0.3, [-35, 0, 0]], [0.6, [35, 0, 0]]] },
//       { "part": "Body", "position": [[0, [0, 1, 0]], [0.3, [0, 1.1, 0]]] } ] } } }
// Keys are [time in seconds, value]; rotations are Euler angles in degrees. A part is a
// descendant's name or a path of names ("Body/ArmL").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {

enum class TrackProperty { Position, Rotation, Scale };

struct AnimationTrack {
  std::string part;
  TrackProperty property = TrackProperty::Position;
  std::vector<float> times;       // ascending
  std::vector<Vec3> values;       // position and scale keys
  std::vector<Quat> rotations;    // rotation keys
  Vec3 sampleVector(float time) const;
  Quat sampleRotation(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  std::vector<AnimationTrack> tracks;
};

struct AnimationSet {
  std::string source;  // the file it came from
  std::map<std::string, AnimationClip> clips;
  const AnimationClip* find(const std::string& name) const;
};

// Loads a set of clips (a clip file, or the animations of a .gltf / .glb model); throws
// EngineError naming the file and field on bad data.
std::shared_ptr<const AnimationSet> loadAnimationSet(const std::string& path);

}  // namespace tl
