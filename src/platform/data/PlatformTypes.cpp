// The engine's own registered types. Built-in components register here as they are written.
#include "platform/data/Registry.h"

namespace tl {

void registerPlatformTypes() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace tl
