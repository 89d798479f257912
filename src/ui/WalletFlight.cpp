/*
 * Each frame compares the wallet's balance with the last one seen and turns a rise into an owed
 * icon, then moves the icons in flight, then launches at most one more. The icons are display
 * only: the money is already in the wallet when they leave.
 */
#include "ui/WalletFlight.h"

#include <algorithm>

#include "economy/LevelWallets.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace game {

namespace {
constexpr float kAboveLeader = 1.6f;
// Fast out of the leader, slowing into the wallet.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

int WalletFlight::balance() const {
  return wallet == WalletKind::Money ? MoneyManager::CountOfMoney() : GunMoneySystem::CountOfGunMoney();
}

void WalletFlight::onStart() {
  icon_ = getComponent<tl::Image>();
  // The balance at the start counts as seen, so money carried into the level launches nothing.
  seen_ = balance();
}

void WalletFlight::onFrame() {
  // Unscaled time keeps the icons moving when game time is slowed or stopped.
  const float dt = engine().time().unscaledDeltaTime();
  const int now = balance();
  if (now > seen_) owed_ = std::min(owed_ + 1, kMostInFlight);  // one icon per rise, however large
  // Falls are recorded too; otherwise a rise after spending would go unnoticed until it passed the
  // old peak.
  seen_ = now;
  fly(dt);  // a new icon shows at the leader first and moves from the next frame
  sinceLaunch_ += dt;
  if (owed_ > 0 && sinceLaunch_ >= kSpacing && inFlight() < kMostInFlight) {
    // The owed rise is used up even if `launch` returns early, so icons do not pile up while the
    // leader is out of view.
    launch();
    --owed_;
    sinceLaunch_ = 0;
  }
}

void WalletFlight::launch() {
  const tl::Image* icon = icon_.tryGet();
  const tl::Rect* rect = getComponent<tl::Rect>();
  tl::GameObject* parent = gameObject().parent();
  const tl::GameObject* leader = scene().findWithTag("PlayerLeader");
  const tl::Camera* camera = tl::Camera::main(scene());
  if (!icon || !rect || !parent || !leader || !camera) return;
  const tl::Vec3 at = camera->worldToScreenPoint(leader->position() + tl::Vec3(0, kAboveLeader, 0));
  if (at.z <= 0) return;  // the leader is behind the camera
  tl::GameObject& token = scene().createObject(gameObject().name() + " (flying)", parent);
  auto& r = token.addComponent<tl::Rect>();
  r.anchorMin = rect->anchorMin;
  r.anchorMax = rect->anchorMax;
  r.size = rect->size * 0.7f;
  auto& image = token.addComponent<tl::Image>();
  image.color = icon->color;
  image.sprite = icon->sprite;
  image.textureFile = icon->textureFile;
  image.texture = icon->texture;
  // A flying icon must not catch taps meant for the controls beneath it.
  image.raycastTarget = false;
  r.setScreenPosition(tl::Vec2(at.x, at.y));
  flights_.push_back({&token, tl::Vec2(at.x, at.y), 0});
}

void WalletFlight::fly(float dt) {
  const tl::Rect* rect = getComponent<tl::Rect>();
  // The goal is read anew each frame, so the icons follow the wallet if it moves; the start point
  // stays where the leader was at launch.
  const tl::Vec3 goal3 = rect ? rect->screenPosition() : tl::Vec3(0.0f);
  const tl::Vec2 goal(goal3.x, goal3.y);
  for (Flight& f : flights_) {
    f.age += dt;
    tl::GameObject* token = f.token.tryGet();
    if (!token) continue;
    const float t = std::min(1.0f, f.age / kFlightSeconds);
    // Halfway through its time an icon has covered 0.75 of the way.
    if (auto* r = token->getComponent<tl::Rect>()) r->setScreenPosition(f.from + (goal - f.from) * easeOut(t));
    if (t >= 1.0f) {
      scene().destroy(*token);
      ++landed_;
    }
  }
  // Removal waits until the loop is over, because erasing inside it would invalidate the
  // iteration. Tokens destroyed elsewhere are dropped here without counting as landed.
  std::erase_if(flights_, [](const Flight& f) { return !f.token || f.age >= kFlightSeconds; });
}

}  // namespace game
