/*
 * Hands the leader to each child dollar when it walks in, and sets the base's payment height to 0
 * then and throughout its stay.
 */
#include "territory/PaymentHouseHandler.h"

#include "economy/DollarMoving.h"
#include "platform/physics/Collider.h"
#include "territory/ConquerBaseContoller.h"

namespace territory {

namespace {
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
}  // namespace

void PaymentHouseHandler::onStart() {
  // Only the direct parent is searched; without a base there, dollars still get their target.
  if (tl::GameObject* parent = gameObject().parent()) _conquerBaseContoller = parent->getComponent<ConquerBaseContoller>();
}

void PaymentHouseHandler::onTriggerEnter(tl::Collider& other) {
  if (!isLeader(other)) return;
  for (tl::GameObject* dollar : gameObject().children()) {
    if (auto* base = _conquerBaseContoller.tryGet()) base->setPaymentDollarsYPos(0);
    if (auto* moving = dollar->getComponent<game::DollarMoving>()) moving->setPlayer(&other.gameObject());
  }
}

void PaymentHouseHandler::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  // Also covers an entry with no dollars, when the loop above does not run.
  if (auto* base = _conquerBaseContoller.tryGet()) base->setPaymentDollarsYPos(0);
}

}  // namespace territory
