/*
 * Watches the barracks under the win controller's object and turns their state into HUD and
 * lose-screen texts. Each frame first reads, rebuilding the counts and warnings and adding to the
 * losses by comparing each owner with the one seen before, and then shows, choosing the visible
 * pieces by game state. The list of barracks is gathered once at the start; without a win
 * controller it stays empty, and that keeps every piece hidden.
 */
#include "territory/BarracksBoard.h"

#include <cmath>
#include <cstdio>

#include "framework/SharedFacts.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "territory/BanditSpawnController.h"
#include "territory/CaptureTriggerHandler.h"
#include "territory/WinConditionsController.h"

namespace territory {

namespace {

// "m:ss" of a game time in seconds.
std::string clock(double seconds) {
  // Whole seconds, rounded down: 125.7 gives 2 and 5, written "2:05". A negative time reads
  // "0:00".
  const int whole = static_cast<int>(std::floor(seconds < 0 ? 0 : seconds));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// Enemy fighters that still exist in the circle of a barracks the player holds.
bool challenged(const BanditSpawnController& b) {
  if (b.CurrentBarracksOwner() != BarracksOwner::Player) return false;
  const CaptureTriggerHandler* circle = b.captureTriggerHandler();
  if (!circle) return false;
  // The circle's list can still hold a fighter that is gone or switched off, so each entry is
  // checked before it counts as a threat.
  for (const auto& c : circle->EnemiesColliders())
    if (const tl::Collider* collider = c.tryGet(); collider && collider->gameObject().activeInHierarchy()) return true;
  return false;
}

void setActive(const tl::Ref<tl::GameObject>& object, bool on) {
  // Called every frame, so it touches the object only when its state really differs.
  if (tl::GameObject* o = object.tryGet(); o && o->activeSelf() != on) o->setActive(on);
}

void setText(const tl::Ref<tl::Label>& label, const std::string& text) {
  if (tl::Label* l = label.tryGet(); l && l->text != text) l->text = text;
}

}  // namespace

void BarracksBoard::onStart() {
  startedAt_ = engine().time().time();
  if (auto* win = scene().findObjectOfType<WinConditionsController>())
    for (BanditSpawnController* b : win->gameObject().getComponentsInChildren<BanditSpawnController>()) {
      barracks_.emplace_back(b);
      // Runs parallel to barracks_: index i in both is the same barracks, so neither may be
      // changed without the other. Taking the present owner here means the first read finds no
      // loss.
      owners_.push_back(b->CurrentBarracksOwner());
    }
  read();
  show();
}

void BarracksBoard::onFrame() {
  read();
  show();
}

void BarracksBoard::read() {
  playerHeld_ = enemyHeld_ = 0;
  beingTaken_.clear();
  lastStanding_.clear();
  int notEnemy = 0;
  for (size_t i = 0; i < barracks_.size(); ++i) {
    const BanditSpawnController* b = barracks_[i].tryGet();
    // A barracks that is gone keeps its index and still counts in total(), but adds to neither
    // side.
    if (!b) continue;
    const BarracksOwner owner = b->CurrentBarracksOwner();
    // Records a loss only when two successive reads see Player and then Enemy, so the old owner
    // must be compared before it is overwritten below.
    if (owners_[i] == BarracksOwner::Player && owner == BarracksOwner::Enemy)
      losses_.push_back({b->gameObject().name(), engine().time().time() - startedAt_});
    owners_[i] = owner;
    if (owner == BarracksOwner::Player) ++playerHeld_;
    if (owner == BarracksOwner::Enemy) {
      ++enemyHeld_;
    } else {
      ++notEnemy;
      // Holds the latest barracks not in enemy hands, which is the right name only when there is
      // exactly one; otherwise it is cleared after the loop.
      lastStanding_ = b->gameObject().name();
    }
    if (challenged(*b)) beingTaken_.push_back(b->gameObject().name());
  }
  // A neutral barracks counts as well: of 3, with 2 held by the enemy and 1 by nobody, the last is
  // at risk. A level with a single barracks never gets this warning.
  lastAtRisk_ = barracks_.size() > 1 && notEnemy == 1;
  if (!lastAtRisk_) lastStanding_.clear();
}

std::string BarracksBoard::counterText() const {
  return "BARRACKS  YOU " + std::to_string(playerHeld_) + "  ENEMY " + std::to_string(enemyHeld_) + "  OF " +
         std::to_string(total());
}

std::string BarracksBoard::warningText() const {
  if (lastAtRisk_) {
    // Only a barracks the player holds can be in beingTaken_, so a neutral last one always gets
    // the "HOLD" text.
    for (const std::string& name : beingTaken_)
      if (name == lastStanding_) return "LAST BARRACKS " + name + " IS BEING TAKEN!";
    return "LAST BARRACKS: HOLD " + lastStanding_ + "!";
  }
  if (beingTaken_.empty()) return "";
  std::string names;
  // Two names, K1 and K2, give "K1, K2 ARE BEING TAKEN!".
  for (const std::string& name : beingTaken_) names += (names.empty() ? "" : ", ") + name;
  return names + (beingTaken_.size() == 1 ? " IS" : " ARE") + " BEING TAKEN!";
}

std::string BarracksBoard::lossText() const {
  std::string text = "THE ENEMY HOLDS ALL " + std::to_string(total()) + " BARRACKS";
  if (losses_.empty()) return text + "\nNONE WAS TAKEN FROM YOU";
  text += "\nTAKEN FROM YOU:";
  for (const Loss& loss : losses_) text += "\n" + loss.barracks + " AT " + clock(loss.at);
  return text;
}

void BarracksBoard::show() {
  const bool barracksLevel = !barracks_.empty();
  const bool playing = barracksLevel && game::currentGameState == game::GameState::Game;
  const bool lost = barracksLevel && game::currentGameState == game::GameState::LevelFailed;
  if (tl::Label* c = counter.tryGet()) {
    if (c->gameObject().activeSelf() != playing) c->gameObject().setActive(playing);
    if (playing) setText(counter, counterText());
  }
  // Outside play the text is empty, and an empty text is what hides the panel.
  const std::string warn = playing ? warningText() : "";
  setActive(warningPanel, !warn.empty());
  if (!warn.empty()) setText(warning, warn);
  setActive(lossPanel, lost);
  if (lost) setText(lossReport, lossText());
}

}  // namespace territory
