#pragma once
// The campaign map: its children are the towns, each town's children its regions (each with an
// image), and region k belongs to the level with build index k + 1. The regions of the levels
// already won take the conquered colour and the current level's region blinks; on the
// level-complete screen the current region is coloured in under a burst of stars and the next
// one starts blinking. In the random replay after the last level every region is conquered and
// the replayed level's region blinks.
#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace territory {

class MapTownsColoring final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MapTownsColoring"; }

  // Level data
  tl::Color conquerColor{0.95f, 0.72f, 0.12f, 1};
  bool isEndScreen = false;
  // Played on the region just conquered (shown there and popped in; a particle effect on it plays).
  tl::Ref<tl::GameObject> particleStars;

  // Collected at start.
  std::vector<tl::Ref<tl::GameObject>> towns;
  std::vector<tl::Ref<tl::GameObject>> regions;

  // The region of the level being played: build index - 1.
  static int currentRegion(int buildIndex) { return buildIndex - 1; }
  // Whether the game is in the random replay that follows the last level: every level of the
  // build list has been won.
  static bool inRandomReplay(int sceneCount);
  // The region blinking now, -1 when none.
  int blinkingRegion() const { return blinking_; }

 protected:
  void onStart() override;

 private:
  tl::Routine colour();
  void collect();
  void conquer(int k);
  void blink(int k);
  void playStars(int k);

  int blinking_ = -1;
};

}  // namespace territory
