// In the window, standing in a pay zone and letting go of the last movement key, or of the mouse
// button, is lifting the finger: the zone starts paying.
#include <gtest/gtest.h>

#include "../facilities/FacilitiesTestSupport.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "economy/LevelWallets.h"
#include "facilities/PubUnlockController.h"
#include "platform/physics/CharacterMover.h"

using namespace testing_support;

namespace {

// The event only joins SDL's queue here; it takes effect when a later session.frame() reads it.
// That is why the test runs some frames after pushing.
void push(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  // Both the key symbol and the scancode are filled in, so a handler reading either one sees the
  // same key.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// The point (200, 150) is the middle of the 400 x 300 window, and press and release share it, so
// the pointer never drags.
void pushButton(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.x = 200;
  e.button.y = 150;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
}

TEST(PayZoneWindow, LettingGoOfTheKeysOrTheMouseInsideAZoneStartsItsPayment) {
  XvfbDisplay xvfb;
  if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.error();
  // Each way of letting go gets its own engine, session and scene, so a payment begun in the keys
  // pass can't satisfy the mouse pass.
  for (bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "keys" : "mouse");
    tl::Engine engine;
    desktop::DesktopSession session(engine, smallWindow(400, 300));
    facilities::PubUnlockController* pub = nullptr;
    // Build index 1, where pub 0's gate is open.
    std::vector<tl::SceneEntry> list(2, tl::SceneEntry{"Empty", [](tl::Scene&) {}});
    // The builder fills `pub` through its reference capture, so the pointer is null until the
    // scene has been built.
    list[1] = tl::SceneEntry{"Zone", [&](tl::Scene& s) {
      makeCamera(s);
      tl::GameObject& zone = facilities_test::place(s, "zones/PubZone", "PubSet");
      pub = zone.findChild("Zone")->getComponent<facilities::PubUnlockController>();
      auto& leader = s.createObject("Leader");
      leader.setTag("PlayerLeader");
      leader.addComponent<tl::CharacterMover>();
    }};
    engine.setBuildList(list);
    engine.loadScene(1);
    // An ASSERT inside a lambda returns from the lambda alone: a failed frame ends this loop,
    // while the test body carries on.
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame(kFrame));
    };
    frames(3);
    game::GunMoneySystem::SetCountOfGunMoney(150);
    ASSERT_TRUE(pub->IsReadyToPress()) << "the leader stands in the zone";
    if (keys) {
      push(SDL_KEYDOWN, SDLK_d);
      push(SDL_KEYDOWN, SDLK_w);
      frames(2);
      // Releasing W leaves D held. Only the last key to come up counts as lifting the finger, so
      // the zone must still wait.
      push(SDL_KEYUP, SDLK_w);
      frames(2);
      EXPECT_FALSE(pub->IsUpgrading()) << "D is still down";
      push(SDL_KEYUP, SDLK_d);
    } else {
      pushButton(SDL_MOUSEBUTTONDOWN);
      frames(2);
      EXPECT_FALSE(pub->IsUpgrading());
      pushButton(SDL_MOUSEBUTTONUP);
    }
    frames(10);
    EXPECT_TRUE(pub->IsUpgrading());
    // The flag alone could be set without money moving; a remaining price below 100 shows that
    // some has been paid in.
    EXPECT_LT(pub->RequiredMoneyForUpgrade(), 100) << "paying";
  }
}

}  // namespace
