#pragma once
// Whether the pointer is over the UI: the UI hit test at the current pointer position.
#include <vector>

#include "platform/ui/UiEvents.h"

namespace game {

class UiHelper {
 public:
  // Every UI hit under the pointer, topmost first. The list is reused by every call: its
  // contents change at the next call.
  static const std::vector<tl::UiHit>& RaycastMouse();
  // True when a valid hit lies under the pointer.
  static bool IsOnUi();
  // A fresh engine: no hits kept from the last one.
  static void resetStatics() { results.clear(); }

 private:
  static std::vector<tl::UiHit> results;
};

}  // namespace game
