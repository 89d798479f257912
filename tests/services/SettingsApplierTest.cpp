// The player's settings reach the running game on the next frame: the mixer's levels, the shadow
// limit, the text size, the colour-blind palette on the sides' and pay zones' materials, and the
// layout for the left hand.
#include <gtest/gtest.h>

#include <set>

#include "ui/ScreensTestSupport.h"
#include "platform/audio/MixerLevels.h"
#include "platform/input/Joystick.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextScale.h"
#include "services/GameSettings.h"
#include "services/SettingsApplier.h"
#include "ui/LeftHandLayout.h"

using namespace testing_support;

namespace {

struct AppliedSettings : ::testing::Test {
  tl::Engine engine;
  // Member initialisers run before SetUp, so the level starts on default settings. TearDown resets
  // them again, because they are shared by the process and outlive the fixture.
  services::GameSettings& settings = services::useDefaultSettings();
  void SetUp() override { startGameLevel(engine, 1); }
  void TearDown() override { services::useDefaultSettings(); }
  // A failed ASSERT here leaves only this helper, not the test that called it, which then carries
  // on with the old value.
  void set(const std::string& name, const std::string& value) {
    ASSERT_TRUE(settings.set(name, value)) << name;
  }
  // Counts slots, not materials: one material drawn by three renderers adds three. Empty slots are
  // skipped, and the colour must match exactly.
  int slotsColoured(const tl::Color& c) {
    int n = 0;
    for (tl::MeshRenderer* r : engine.scene().findObjectsOfType<tl::MeshRenderer>())
      for (const tl::MaterialPtr& m : r->sharedMaterials()) n += m && m->color() == c;
    return n;
  }
  // Every material the renderers of the scene draw with, by asset path.
  std::set<tl::Material*> materialsOf(const std::string& asset) {
    // The set drops repeats, so a material shared by several renderers appears once. Its pointers
    // own nothing and hold only while the renderers keep those materials.
    std::set<tl::Material*> out;
    for (tl::MeshRenderer* r : engine.scene().findObjectsOfType<tl::MeshRenderer>())
      for (const tl::MaterialPtr& m : r->sharedMaterials())
        if (m && m->assetPath == asset) out.insert(m.get());
    return out;
  }
};

TEST_F(AppliedSettings, VolumesShadowsAndTextSizeFollowTheSettingsOnTheNextFrame) {
  set("audio.master", "50");
  set("audio.effects", "40");
  set("audio.music", "80");
  set("display.shadows", "hard");
  set("accessibility.textSize", "150");
  // A single frame has to carry over all five changes made above.
  engine.step(kFrame);
  const tl::MixerLevels& levels = tl::mixerLevels();
  // Each gain is the master level times its own: effects give 0.5 * 0.4 = 0.2 and music gives 0.5
  // * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(levels.gain(false), 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(levels.gain(true), 0.5f * 0.8f);
  EXPECT_EQ(tl::Quality::of(engine).effectiveShadowQuality(), tl::ShadowQuality::HardOnly);
  EXPECT_FLOAT_EQ(tl::uiTextScale(), 1.5f);
  set("audio.mute", "on");
  set("display.shadows", "off");
  engine.step(kFrame);
  // Mute wins over the volumes, which are still set to 50, 40 and 80, and brings both gains to
  // exactly zero.
  EXPECT_EQ(levels.gain(false), 0.0f);
  EXPECT_EQ(levels.gain(true), 0.0f);
  EXPECT_EQ(tl::Quality::of(engine).effectiveShadowQuality(), tl::ShadowQuality::Disable);
  // The game's own quality still holds under the player's limit.
  set("display.shadows", "all");
  // The stricter of the two limits counts: the player now allows all shadows but the game asks for
  // hard ones only, so hard ones are what remains.
  tl::Quality::of(engine).shadowQuality = tl::ShadowQuality::HardOnly;
  engine.step(kFrame);
  EXPECT_EQ(tl::Quality::of(engine).effectiveShadowQuality(), tl::ShadowQuality::HardOnly);
}

TEST_F(AppliedSettings, ThePaletteRecoloursTheSidesAndPayZonesAndGivesTheirColoursBack) {
  const char* assets[] = {"materials/leader_skin.json", "materials/pay_pad.json", "materials/guard_uniform.json"};
  std::map<std::string, tl::Color> before;
  for (const char* a : assets) {
    auto used = materialsOf(a);
    ASSERT_FALSE(used.empty()) << a << " is not drawn in level 1";
    // One material stands for its asset here, yet the loops below compare each material of that
    // asset with this colour, so they must all start out alike.
    before[a] = (*used.begin())->color();
  }
  set("accessibility.colourBlind", "on");
  engine.step(kFrame);
  std::set<std::string> looks;
  for (const char* a : assets)
    for (tl::Material* m : materialsOf(a)) {
      EXPECT_NE(m->color(), before[a]) << a;
      // The three channels become a text key, leaving alpha out. Exactly three keys means that the
      // assets differ from each other and also that the materials of one asset agree among
      // themselves.
      looks.insert(std::to_string(m->color().r) + "," + std::to_string(m->color().g) + "," + std::to_string(m->color().b));
    }
  EXPECT_EQ(looks.size(), 3u) << "the player, the enemy and the pay zones keep three different colours";
  // The enemy base's building holds its own copies of its side's colour: they change too.
  const tl::Color paletteEnemyBase{0.9f, 0.6f, 0.0f, 1};
  EXPECT_GT(slotsColoured(paletteEnemyBase), 0);
  set("accessibility.colourBlind", "off");
  engine.step(kFrame);
  for (const char* a : assets)
    for (tl::Material* m : materialsOf(a)) EXPECT_EQ(m->color(), before[a]) << a;
  // No slot may keep the palette's colour, so the building's own copies are restored along with
  // the shared materials.
  EXPECT_EQ(slotsColoured(paletteEnemyBase), 0);
}

TEST_F(AppliedSettings, TheLeftHandLayoutMirrorsTheHudAndALaterLevelStartsMirrored) {
  tl::GameObject& button = objectAt(engine.scene(), "UI/HUD/Settings/SettingsButton");
  const float width = tl::Input::of(engine).screenSize().x;
  const tl::Vec3 right = button.getComponent<tl::Rect>()->screenPosition();
  set("controls.leftHand", "on");
  engine.step(kFrame);
  const tl::Vec3 left = button.getComponent<tl::Rect>()->screenPosition();
  // Mirroring maps x to the width minus x and leaves y alone: on a screen 1080 wide, 1000 would
  // become 80. Half a pixel is allowed for rounding.
  EXPECT_NEAR(left.x, width - right.x, 0.5f);
  EXPECT_NEAR(left.y, right.y, 0.5f);
  // A fresh scene is mirrored as it loads.
  engine.loadScene(1);
  engine.step(kFrame);
  // The button is looked up again because the earlier reference belongs to the scene that was
  // replaced.
  tl::GameObject& again = objectAt(engine.scene(), "UI/HUD/Settings/SettingsButton");
  EXPECT_NEAR(again.getComponent<tl::Rect>()->screenPosition().x, left.x, 0.5f);
  set("controls.leftHand", "off");
  engine.step(kFrame);
  // This scene was mirrored from its first frame, yet turning the option off must still find the
  // original right-handed position.
  EXPECT_NEAR(again.getComponent<tl::Rect>()->screenPosition().x, right.x, 0.5f);
}

// A joystick whose area is the right half of the screen, as a right-handed layout has it.
TEST(LeftHandLayout, TheJoysticksAreaMovesToTheOtherSide) {
  tl::Engine engine;
  tl::Joystick* joystick = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& canvasObject = s.createObject("Canvas");
    canvasObject.addComponent<tl::Canvas>();
    canvasObject.addComponent<tl::Rect>();
    auto& area = s.createObject("Joystick", &canvasObject);
    auto& rect = area.addComponent<tl::Rect>();
    // The anchors alone span the area, as the size adds nothing: x runs from half the width to its
    // full width, and y from zero to half the height.
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {1, 0.5f};
    rect.size = {0, 0};
    joystick = &area.addComponent<tl::Joystick>();
  });
  tl::Input& input = tl::Input::of(engine);
  const tl::Vec2 screen = input.screenSize();
  // Presses, moves 100 pixels along y and reads the joystick while the pointer is still down. The
  // release gets a frame of its own, so that the next drag starts from rest. A drag that begins
  // outside the area gives 0.
  auto drag = [&](tl::Vec2 from) {
    input.pointerDown(from);
    engine.step(kFrame);
    input.pointerMove(from + tl::Vec2(0, 100));
    engine.step(kFrame);
    const float v = joystick->vertical();
    input.pointerUp();
    engine.step(kFrame);
    return v;
  };
  // The two points are mirror images at a quarter of the height, so exactly one of them lies in
  // the area before the mirroring and the other one after it.
  const tl::Vec2 rightSide(screen.x * 0.75f, screen.y * 0.25f), leftSide(screen.x * 0.25f, screen.y * 0.25f);
  EXPECT_GT(drag(rightSide), 0.5f);
  EXPECT_EQ(drag(leftSide), 0.0f);
  // Calls the mirroring directly and not through the setting, so this test needs neither a shipped
  // level nor the settings.
  EXPECT_EQ(game::mirrorScreenLayout(engine.scene()), 1);
  EXPECT_EQ(drag(rightSide), 0.0f);
  EXPECT_GT(drag(leftSide), 0.5f);
}

}  // namespace
