/*
 * Switches the overlay's whole object; an unset image is ignored.
 */
#include "attacks/ScopeImageSingleton.h"

namespace attacks {

void ScopeImageSingleton::ToggleImage(bool isActive) {
  if (tl::Image* i = image.tryGet()) i->gameObject().setActive(isActive);
}

}  // namespace attacks
