/*
 * The fuel value is turned into an image fill each frame, using a scale fixed once at start.
 */
#include "vehicles/BenzinBar.h"

#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"
#include "vehicles/CarController.h"

namespace vehicles {

void BenzinBar::onStart() {
  fillHealthImage = getComponent<tl::Image>();
  if (!fillHealthImage) tl::log::warning("BenzinBar on '" + gameObject().path() + "': no Image on its object");
  auto* car = benzin.tryGet();
  if (!car) {
    tl::log::warning("BenzinBar on '" + gameObject().path() + "': benzin is not set, the bar shows nothing");
    return;
  }
  // A starting value of 20 gives 0.05 per unit, so 5 left fills a quarter. With no fuel at start
  // the scale stays 0, which avoids a division by zero.
  if (car->TimeBenzinValue() > 0) fillAmountForOneHealthPercantage = 1.0f / car->TimeBenzinValue();
}

void BenzinBar::onFrame() {
  auto* car = benzin.tryGet();
  if (!car || !fillHealthImage) return;
  fillHealthImage->setFillAmount(fillAmountForOneHealthPercantage * car->TimeBenzinValue());
}

}  // namespace vehicles
