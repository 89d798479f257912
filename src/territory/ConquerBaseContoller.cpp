/*
 * Watches a group of guards and, when the group has no children left, turns the building to the
 * player's look and pays out dollars. onStart collects the paintable materials in buildingMats,
 * which conquer() and refreshLook() later recolour. onFrame drives the rest: it calls conquer()
 * once, then starts the payOut() routine, which calls dropDollar() frame by frame. The flags
 * isConquered and payoutStarted_ keep both steps from repeating.
 */
#include "territory/ConquerBaseContoller.h"

#include "economy/DollarAnimator.h"
#include "framework/SharedFacts.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/EnemyHealth.h"

namespace territory {

namespace {
constexpr const char* kWall = "House wall (Instance)";
bool isGlass(const std::string& name) { return name == "Glass (Instance)" || name == "Glass.001 (Instance)"; }
void takeLook(tl::Material& slot, const tl::Material& look) {
  slot.setFloat("_Metallic", look.getFloat("_Metallic"));
  slot.setFloat("_Glossiness", look.getFloat("_Glossiness"));
  slot.setColor("_EmissionColor", look.getColor("_EmissionColor"));
}
}  // namespace

void ConquerBaseContoller::onStart() {
  if (!enemyParent) tl::log::error(gameObject().path() + ": ConquerBaseContoller: enemyParent is empty; the base can never be conquered");
  if (tl::GameObject* group = enemyParent.tryGet())
    for (tl::GameObject* g : group->children())
      if (!g->getComponent<player::EnemyHealth>())
        tl::log::warning(g->path() + ": a guard group's child that cannot die keeps its base from falling");
  if (auto* parent = buildingModelsParent.tryGet())
    for (tl::GameObject* child : parent->children())
      if (child->activeSelf()) activeBuilding_ = child;
  tl::GameObject* building = activeBuilding_.tryGet();
  if (!building) return;
  buildingMeshRenderer = building->getComponent<tl::MeshRenderer>();
  // Without a renderer or an enemy material buildingMats stays empty; the base can still fall and
  // pay, but its colours never change.
  if (tl::MeshRenderer* renderer = buildingMeshRenderer.tryGet(); renderer && enemyMat) {
    const auto slots = renderer->materials();
    for (size_t i = 0; i < slots.size(); ++i) {
      tl::MaterialPtr slot = slots[i];
      if (!slot) continue;
      if (slot->name == kWall && buildingWallMat) {
        // The wall material is a shared asset: the slot takes it, then its own copy of it.
        renderer->setSharedMaterial(static_cast<int>(i), buildingWallMat);
        // The pointer copied from slots still names the material just replaced, so it is fetched
        // again. Otherwise the colour and the buildingMats entry would go to the old one.
        slot = renderer->materials()[i];
        slot->setColor(enemyMat->color());
      }
      if (isGlass(slot->name)) continue;
      slot->setColor(enemyMat->color());
      takeLook(*slot, *enemyMat);
      buildingMats.push_back(slot);
    }
  }
  if (auto* point = paymentPoint.tryGet()) previousChildPayPointCount = point->childCount();
}

void ConquerBaseContoller::onFrame() {
  if (game::currentGameState != game::GameState::Game) {
    // payoutStarted_ stays true, so a payout cut short here is not started again when play
    // resumes.
    stopAllRoutines();
    return;
  }
  if (tl::GameObject* group = enemyParent.tryGet(); group && group->childCount() == 0 && !isConquered) conquer();
  // Tests the flag and not the guards, so a base marked conquered through setIsConquered() also
  // pays, without the sound and fade of conquer().
  if (isConquered && !payoutStarted_) {
    tl::log::info("Corutina Works");
    payoutStarted_ = true;
    MoneyWaiting = startRoutine(payOut(), "MoneyWaiting");
  }
}

void ConquerBaseContoller::refreshLook() {
  const tl::MaterialPtr& look = isConquered ? playerMat : enemyMat;
  if (!look) return;
  for (const tl::MaterialPtr& m : buildingMats) {
    m->setColor(look->color());
    takeLook(*m, *look);
  }
}

void ConquerBaseContoller::conquer() {
  // Set before the early return below, so a base without a renderer or player material still
  // counts as conquered.
  isConquered = true;
  if (auto* sound = audioOfConquering.tryGet()) {
    sound->setTime(0.9f);
    sound->play();
  }
  tl::MeshRenderer* renderer = buildingMeshRenderer.tryGet();
  if (!playerMat || !renderer) return;
  const tl::Color to = playerMat->color();
  for (const tl::MaterialPtr& m : buildingMats) {
    tl::tween::tweenColor(*renderer, [m] { return m->color(); }, [m](tl::Color c) { m->setColor(c); }, to, 1);
    takeLook(*m, *playerMat);
  }
}

tl::Routine ConquerBaseContoller::payOut() {
  // Whole division drops the remainder: an income of 52 gives 10 dollars, and one below 5 gives
  // none.
  const int dollars = numberOfDollars / kDollarWorth;
  while (isConquered && numberOfItterations < dollars) {
    co_await tl::nextFrame();
    ++numberOfItterations;
    tl::GameObject* point = paymentPoint.tryGet();
    const int lying = point ? point->childCount() : 0;
    // Each dollar lying there raises the next landing by 1/15, so 15 of them give a height of 1.0.
    // At 31 the height is about 2.07, past the limit, and it stays there until the stack is empty.
    if (paymentDollarsYPos <= 2.0f) paymentDollarsYPos = static_cast<float>(lying) / 15.0f;
    if (lying == 0) paymentDollarsYPos = 0;
    // dropDollar() reads the building's position without a check of its own, so the payout ends
    // once the building is gone.
    if (!activeBuilding_) co_return;
    dropDollar();
  }
}

void ConquerBaseContoller::dropDollar() {
  tl::GameObject* point = paymentPoint.tryGet();
  if (!collectableMoney || !point) return;
  tl::GameObject& dollar = collectableMoney.instantiate(scene(), activeBuilding_->position());
  tl::Tween landing = tl::tween::jump(dollar, point->position() + tl::Vec3(0, paymentDollarsYPos, 0), 1, 1, 1);
  if (auto* animator = dollar.getComponent<game::DollarAnimator>()) animator->waitFor(landing);
  // payOut() counts the children of the payment point, so a dollar adds to the stack height from
  // now on, even while it is still in the air.
  dollar.setParent(point);
}

}  // namespace territory
