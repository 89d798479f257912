#pragma once
// The payment point of an enemy base: its children are the dollars lying there. The leader
// walking in sends every dollar lying there flying to it; dollars landing while the leader stays
// wait for its next visit.
#include "platform/scene/Component.h"

namespace territory {

class ConquerBaseContoller;

class PaymentHouseHandler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "PaymentHouseHandler"; }

  int paymentNumber = 0;

  void onTriggerEnter(tl::Collider& other) override;
  void onTriggerStay(tl::Collider& other) override;

 protected:
  void onStart() override;

 private:
  tl::Ref<ConquerBaseContoller> _conquerBaseContoller;
};

}  // namespace territory
