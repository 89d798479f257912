/*
 * Holds one text scale for the whole program, changed through the returned reference.
 */
#include "platform/ui/TextScale.h"

namespace tl {
float& uiTextScale() {
  static float scale = 1.0f;
  return scale;
}
}  // namespace tl
