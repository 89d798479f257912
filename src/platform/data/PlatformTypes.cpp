// The engine's own registered types: each folder registers its components beside them.
#include "platform/data/Registry.h"

namespace tl {

void registerPhysicsTypes();
void registerNavigationTypes();
void registerAnimationTypes();
void registerAudioTypes();
void registerRenderTypes();
void registerUiTypes();
void registerInputTypes();
void registerTweenTypes();

void registerPlatformTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysicsTypes();
  registerNavigationTypes();
  registerAnimationTypes();
  registerAudioTypes();
  registerRenderTypes();
  registerUiTypes();
  registerInputTypes();
  registerTweenTypes();
}

}  // namespace tl
