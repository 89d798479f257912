/*
 * Checks the player's haptic switch on every call before pulsing the device.
 */
#include "services/HapticHandler.h"

#include "platform/device/Haptics.h"
#include "services/SettingsHandler.h"

namespace game {

void HapticHandler::SmallHaptic() {
  if (SettingsHandler::IsHaptic()) tl::haptics().lightImpact();
}

}  // namespace game
