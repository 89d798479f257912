#pragma once
// Pay zones from the game's zone templates in small scenes of a test: a home root that answers
// the army rank count, the zones under it, and a leader ("PlayerLeader") that the test walks in
// and out of them. The scenes sit in a build list, so a scene's build index is real.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FacilitiesTestSupport.h"
#include "economy/LevelWallets.h"
#include "facilities/PayZone.h"
#include "framework/ArmyRank.h"
#include "framework/SavedState.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"

namespace facilities_test {

// Stands in for the army spawner on the home root: its rank count.
class RankOnRoot final : public game::ArmyRankSource {
 public:
  std::string_view typeName() const override { return "RankOnRoot"; }
  int UpgradeCountTime() const override { return rank; }
  int rank = 0;
};

class PayZoneTest : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    std::vector<tl::SceneEntry> list;
    for (int i = 0; i < 6; ++i)
      list.push_back({"Level" + std::to_string(i), [this](tl::Scene& s) {
                        home = &s.createObject("Home");
                        home->addComponent<RankOnRoot>().rank = rank;
                        leader = &s.createObject("Leader");
                        leader->setTag("PlayerLeader");
                        leader->setPosition(kAway);
                        leader->addComponent<tl::CharacterMover>();
                        if (build) build(s);
                      }});
    engine.setBuildList(std::move(list));
  }
  // Loads the scene of `buildIndex` (built by `build`) and runs its first frame.
  void load(int buildIndex) {
    engine.loadScene(buildIndex);
    engine.step(kFrame);
  }

  // A zone template under the home root, named `as`, at `x` along the home's row.
  tl::GameObject& zone(tl::Scene& s, const std::string& templ, const std::string& as, float x) {
    tl::GameObject& z = place(s, "zones/" + templ, as);
    z.setParent(home, false);
    z.setPosition({x, 0, 0});
    return z;
  }
  template <class T>
  T& member(const std::string& holder) {
    return *at(engine.scene(), "Home/" + holder + "/Zone").getComponent<T>();
  }
  tl::GameObject& object(const std::string& path) { return at(engine.scene(), path); }

  // The leader walks to `x` (at once) and the frames of half a physics step pass.
  void walkTo(float x, int frames = 3) {
    leader->setPosition({x, 0, 0});
    engine.run(frames);
  }
  void leave() { walkTo(kAway.x); }
  tl::Input& input() { return tl::Input::of(engine); }
  // A touch lifted (down in one frame, up in the next).
  void tap() {
    input().pointerDown({500, 500});
    engine.step(kFrame);
    input().pointerUp();
    engine.step(kFrame);
  }
  static float fill(const facilities::PayZone& z) { return z.fillUpgradeImage->fillAmount(); }
  static std::string price(const facilities::PayZone& z) { return z.requiredMoneyText->text; }
  static bool shown(const tl::Ref<tl::Image>& i) { return i->gameObject().activeSelf(); }

  static constexpr tl::Vec3 kAway{-40, 0, 0};
  tl::Engine engine;
  std::function<void(tl::Scene&)> build;
  tl::GameObject* home = nullptr;
  tl::GameObject* leader = nullptr;
  int rank = 0;
};

}  // namespace facilities_test
