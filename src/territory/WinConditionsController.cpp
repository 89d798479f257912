/*
 * Decides who holds a barracks level. At start it gathers the components below its object that can
 * name a barracks owner, then after each frame it reads their owners, has judge turn the list into
 * a verdict, and writes the outcome to the shared game state.
 */
#include "territory/WinConditionsController.h"

#include "framework/SharedFacts.h"
#include "platform/core/Log.h"

namespace territory {

const char* barracksOwnerName(BarracksOwner owner) {
  switch (owner) {
    case BarracksOwner::None: return "None";
    case BarracksOwner::Player: return "Player";
    case BarracksOwner::Enemy: return "Enemy";
  }
  return "?";
}

WinConditionsController::Verdict WinConditionsController::judge(const std::vector<BarracksOwner>& owners) {
  Verdict v;
  if (owners.empty()) return v;
  // Both sides start as winners and each owner strikes out whoever it is not: Player, Player, None
  // leaves both false.
  v.playerWon = v.enemyWon = true;
  for (BarracksOwner o : owners) {
    v.playerWon = v.playerWon && o == BarracksOwner::Player;
    v.enemyWon = v.enemyWon && o == BarracksOwner::Enemy;
  }
  return v;
}

void WinConditionsController::onStart() {
  // Emptied first so that a repeated start cannot list a barracks twice.
  banditSpawnControllers.clear();
  for (tl::Component* c : gameObject().getComponentsInChildren<tl::Component>())
    if (dynamic_cast<const BarracksOwnerSource*>(c)) banditSpawnControllers.emplace_back(c);
  if (banditSpawnControllers.empty())
    tl::log::error(gameObject().path() + ": WinConditionsController has no barracks below it; the level can be neither won nor lost");
}

void WinConditionsController::onAfterFrame() {
  std::vector<BarracksOwner> owners;
  owners.reserve(banditSpawnControllers.size());
  for (const auto& ref : banditSpawnControllers) {
    // A barracks destroyed with its object belongs to nobody.
    const auto* source = dynamic_cast<const BarracksOwnerSource*>(ref.tryGet());
    // Entries are not dropped from the list, so one lost barracks keeps both verdicts false from
    // then on.
    owners.push_back(source ? source->CurrentBarracksOwner() : BarracksOwner::None);
  }
  const Verdict v = judge(owners);
  isPlayerWon = v.playerWon;
  isEnemyWon = v.enemyWon;
  using State = game::GameState;
  if (isPlayerWon) game::currentGameState = State::LevelComplete;
  if (isEnemyWon) game::currentGameState = State::LevelFailed;
}

}  // namespace territory
