#pragma once
// The car's fuel bar: the image on its object is filled by the fuel left, full with the tank the
// car had when the bar started.
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace vehicles {

class CarController;

class BenzinBar final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BenzinBar"; }

  // Level data
  tl::Ref<CarController> benzin;

  float fillAmountForOneHealthPercantage = 0;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Image* fillHealthImage = nullptr;
};

}  // namespace vehicles
