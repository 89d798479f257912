#pragma once
// The sniper range: a small level made for these tests (tests/attacks/SniperRange.json) with the
// game's own home area, leader, camera, joystick and HUD, and three targets in a line ahead of the
// sniper post. It is written into a temporary content folder beside links to the game's content,
// at build indices 1 to 4 of its build list, so the level's build index is real. The post opens
// the way it does in a level: pub 0 bought with gun money.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../facilities/FacilitiesTestSupport.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "attacks/SniperModeActivator.h"
#include "attacks/SniperScopeMoveController.h"
#include "economy/LevelWallets.h"
#include "facilities/PubUnlockController.h"
#include "facilities/TimedFacilityZones.h"
#include "facilities/Timer.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "persistence/Keys.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "player/ArmyAttackController.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "ui/UIManager.h"

namespace attacks_test {

using testing_support::kFrame;
namespace fs = std::filesystem;

// A content folder holding a range (a scene of tests/attacks) at build indices 1 to 4.
inline void writeRangeContent(const fs::path& dir, const std::string& range = "SniperRange.json") {
  const fs::path game = TURFLINE_CONTENT_DIR;
  for (const char* sub : {"animation", "materials", "meshes", "models", "settings", "sounds", "music", "templates", "input", "ui"})
    fs::create_directory_symlink(game / sub, dir / sub);
  fs::copy_file(game / "project.json", dir / "project.json");
  fs::create_directory(dir / "scenes");
  fs::copy_file(game / "scenes" / "Boot.json", dir / "scenes" / "Boot.json");
  fs::copy_file(fs::path(TURFLINE_TEST_SCENES_DIR) / ".." / "attacks" / range, dir / "scenes" / range);
  const std::string scene = "\"scenes/" + range + "\"";
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Boot.json", )" << scene << ", " << scene << ", " << scene
                                    << ", " << scene << "]}";
}

class SniperRange : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    player::ArmyAttackController::setIsAttackStarted(false);
    writeRangeContent(dir.path());
    game::setUpEngine(engine, dir.path().string());
  }
  void TearDown() override { player::ArmyAttackController::setIsAttackStarted(false); }

  void load(int buildIndex) {
    // The range stands in for levels of any index: none of them opens the new-town pop-up.
    game::savedState().set(keys::NewTownPopUpShown, buildIndex, 1);
    engine.loadScene(buildIndex);
    engine.step(kFrame);
    leader = engine.scene().findWithTag("PlayerLeader");
    ASSERT_NE(leader, nullptr);
  }
  tl::GameObject& object(const std::string& path) { return facilities_test::at(engine.scene(), path); }
  attacks::SniperModeActivator& post() { return *object("HomeArea/SniperSet/SniperPad").getComponent<attacks::SniperModeActivator>(); }
  attacks::SniperScopeMoveController& scope() {
    return *object("HomeArea/SniperSet/SniperPad/Scope").getComponent<attacks::SniperScopeMoveController>();
  }
  facilities::Timer& timer() { return *post().cooldownTimer(); }
  tl::Camera& camera() { return *tl::Camera::main(engine.scene()); }
  player::EnemyHealth& target(int i) {
    return *object("Targets/Target" + std::to_string(i)).getComponent<player::EnemyHealth>();
  }
  bool overlayShown() { return object("UI/HUD/ScopeOverlay/Frame").activeSelf(); }
  bool leaderFrozen() { return !leader->getComponent<player::CharacterMovement>()->enabled(); }
  tl::Input& input() { return tl::Input::of(engine); }
  tl::Vec3 padSpot() { return object("HomeArea/SniperSet/SniperPad").position(); }

  void seconds(float s) { engine.run(static_cast<int>(s / kFrame + 0.5f)); }
  void standAt(const tl::Vec3& p) {
    leader->setPosition(p);
    engine.run(3);
  }
  void stepOffThePad() { standAt(padSpot() + tl::Vec3(-6, 0, 0)); }
  // A touch lifted: down in one frame, up in the next.
  void tap() {
    input().pointerDown(kCentre);
    engine.step(kFrame);
    input().pointerUp();
    engine.step(kFrame);
  }

  // Pub 0 bought with 100 guns; at build index 3 or more it opens the sniper post with it.
  void buyPub0() {
    game::GunMoneySystem::SetCountOfGunMoney(100);
    standAt(object("HomeArea/Pubs/PubZone_0/Zone").position());
    tap();
    for (int i = 0; i < 600 && !facilities::PubUnlockController::isUnlockedPub; ++i) engine.step(kFrame);
    ASSERT_TRUE(facilities::PubUnlockController::isUnlockedPub) << "pub 0 is bought";
    engine.run(2);  // the post opens in the frame after the pub
  }

  // Stands on the pad, lifts the finger and waits until the scope is up.
  void startRun() {
    standAt(padSpot());
    tap();
    ASSERT_TRUE(post().isSniping()) << "the run starts";
    for (int i = 0; i < 300 && !scopeUp(); ++i) engine.step(kFrame);
    ASSERT_TRUE(scopeUp()) << "the scope comes up";
  }
  bool scopeUp() { return object("HomeArea/SniperSet/SniperPad/Scope").activeSelf(); }

  // Drags the finger down a little until the scope looks `pitch` degrees down, then lifts it.
  void aimDownAndFire(float pitch) {
    auto* rotator = camera().getComponent<player::CameraRotator>();
    input().pointerDown(kCentre);
    engine.step(kFrame);
    input().pointerMove(kCentre + tl::Vec2(0, -128));  // a fifth of the spread joystick's reach
    for (int i = 0; i < 600 && rotator->xRotation < pitch; ++i) engine.step(kFrame);
    input().pointerUp();
    engine.step(kFrame);
  }
  // The pitch at which the scope's line passes through the middle target's chest.
  float pitchAtMiddleTarget() {
    const tl::Vec3 eye = object("HomeArea/SniperSet/SniperPad/Muzzle").position() + tl::Vec3(0, 1, 0);
    const tl::Vec3 chest = object("Targets/Target1").position() + tl::Vec3(0, 1, 0);
    return glm::degrees(std::atan2(eye.y - chest.y, chest.z - eye.z));
  }
  int bulletsInFlight() {
    int n = 0;
    engine.scene().visit([&](tl::GameObject& o) { n += o.name() == "SniperBullet"; });
    return n;
  }

  static constexpr tl::Vec2 kCentre{540, 960};
  testing_support::TempDir dir{"turfline-sniper"};
  tl::Engine engine;
  tl::GameObject* leader = nullptr;
};

}  // namespace attacks_test
