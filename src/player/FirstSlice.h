#pragma once
// The first playable slice of level 1: the leader at the home yard, the following camera, the
// HUD joystick, the level's resurrection, the player's base building and a handful of enemy
// targets ahead of the leader, some standing and some walking back and forth.
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {
class Scene;
}

namespace player {

struct FirstSliceLayout {
  tl::Vec3 leaderStart{0, 0, 0};
  tl::Vec3 basePosition{-9, 0, -7};
  std::vector<tl::Vec3> standingTargets{{0, 0, 11}, {5, 0, 15}, {-5, 0, 17}};
  struct Walker {
    tl::Vec3 from, to;
    float seconds;  // one way
  };
  std::vector<Walker> walkingTargets{{{-4, 0, 24}, {4, 0, 24}, 3.0f}, {{8, 0, 30}, {8, 0, 36}, 2.5f}};
  int targetHealth = 100;
  int leaderHealth = 900;
  float sightRange = 8;
  float leaderSpeed = 8.5f;
  tl::Vec3 cameraOffset{0, 25, -15};
};

// Adds the slice's objects to `scene` (which supplies the rest of the level). `contentDir` is
// where the sounds, materials and animation files are.
void buildFirstSlice(tl::Scene& scene, const std::string& contentDir, const FirstSliceLayout& layout = {});

}  // namespace player
