/*
 * Runs the army's attack through trigger events, the button's tap and a check each frame. The
 * trigger callbacks keep isReadyToPress, onFrame turns it and a pointer release into a show
 * request through ActivateUIButton, and the tap comes back through PressAttackButton to Attack.
 * isAttackStarted is static and so shared between zones, while ordered_ belongs to one zone, so
 * that a zone does not end another's attack when the bases are empty.
 */
#include "player/ArmyAttackController.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "player/AttackSoundsManager.h"
#include "player/AttackRootController.h"
#include "player/AttackUIButton.h"
#include "player/PlayerAIController.h"

namespace player {

namespace {
const std::string kLeaderTag = "PlayerLeader";
constexpr float kFlashIn = 0.35f;
constexpr float kFlashOut = 0.25f;
}  // namespace

game::LevelFlag ArmyAttackController::isAttackStarted;
game::StaticHook<void(bool)> ArmyAttackController::ActivateUIButton;

void ArmyAttackController::onCreate() { ActivateUIButton.reset(); }

void ArmyAttackController::onStart() {
  isAttackStarted = false;
  if (!SquadParent) tl::log::warning(gameObject().path() + ": ArmyAttackController: SquadParent is empty; the army can never be sent");
  AttackUIButton::PressAttackButton.add(this, &ArmyAttackController::Attack);
}

void ArmyAttackController::onTriggerStay(tl::Collider& other) {
  // Set again on each stay event, so after onFrame clears it for an empty army it comes back while
  // the leader is still inside.
  if (other.gameObject().compareTag(kLeaderTag)) isReadyToPress = true;
}

void ArmyAttackController::onTriggerExit(tl::Collider& other) {
  if (!other.gameObject().compareTag(kLeaderTag)) return;
  isReadyToPress = false;
  ActivateUIButton(false);
}

int ArmyAttackController::armySize() const {
  tl::GameObject* squad = SquadParent.tryGet();
  return squad ? squad->childCount() : 0;
}

void ArmyAttackController::onFrame() {
  const int units = armySize();
  if (isReadyToPress && !isAttackStarted && tl::Input::of(engine()).pointerReleased() && units > 0) ActivateUIButton(true);
  if (units == 0) {
    isAttackStarted = false;  // the army is gone: the attack is over
    isReadyToPress = false;
  } else if (isAttackStarted && ordered_ && !somethingToAttack()) {
    // Every base has fallen: the attack this zone ordered is over, the units that live on stand
    // down and the spawner takes them back into the army.
    isAttackStarted = false;
    ordered_ = false;
    // SquadParent needs no check here: this branch runs only when armySize() found the squad and
    // counted at least one child.
    for (tl::GameObject* unit : SquadParent->children())
      if (auto* ai = unit->getComponent<PlayerAIController>()) ai->setIsCombatState(false);
    tl::log::info(gameObject().path() + ": the army has nothing left to attack; the attack is over");
  }
}

// Looks for the base order on the squad's root first, then on the zone's own root. With neither
// found the answer is false, which onFrame takes as the end of the attack.
bool ArmyAttackController::somethingToAttack() {
  tl::GameObject* squad = SquadParent.tryGet();
  const AttackRootController* order = squad ? squad->root()->getComponent<AttackRootController>() : nullptr;
  if (!order) order = gameObject().root()->getComponent<AttackRootController>();
  return order && order->HasBaseToAttack();
}

void ArmyAttackController::Attack() {
  tl::log::info("ISPRESSED!");
  tl::GameObject* squad = SquadParent.tryGet();
  // Leaves before any state changes, so ordersGiven_ counts only orders that had units to send.
  if (!squad || squad->childCount() == 0) return;
  flashScreen();
  isAttackStarted = true;
  ordered_ = true;
  ++ordersGiven_;
  _playerAIControllers.clear();
  for (tl::GameObject* unit : squad->children())
    if (auto* ai = unit->getComponent<PlayerAIController>()) {
      ai->setIsCombatState(true);
      _playerAIControllers.emplace_back(ai);
    }
  if (auto* sounds = attackSoundsManager.tryGet()) sounds->PlayAttackSounds();
  ActivateUIButton(false);
}

void ArmyAttackController::flashScreen() {
  tl::Image* image = fadingPressedButton.tryGet();
  if (!image) return;
  // The callbacks hold a Ref, not the raw pointer, so a call made after the image is gone reads a
  // default colour or does nothing.
  tl::Ref<tl::Image> flash(image);
  auto get = [flash] { return flash.tryGet() ? flash->color : tl::Color{}; };
  auto set = [flash](tl::Color c) {
    if (auto* i = flash.tryGet()) i->color = c;
  };
  // The fade out is started by the end of the fade in, so the whole flash takes 0.35 + 0.25 = 0.6
  // s.
  tl::tween::tweenFade(*image, get, set, 1, kFlashIn).onComplete([flash, get, set] {
    if (auto* i = flash.tryGet()) tl::tween::tweenFade(*i, get, set, 0, kFlashOut);
  }, tl::Ref<tl::Object>(image));
}

}  // namespace player
