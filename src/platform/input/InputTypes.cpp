// Level data names for the input components.
#include "platform/data/Registry.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Graphics.h"

namespace tl {

void registerInputTypes() {
  // Input scripts under content/input/ are checked by loading them.
  reg::assetKind({"input script", [](const std::string& rel) { return rel.rfind("input/", 0) == 0; },
                  [](const std::string& file) { InputScript::load(file); }});
  reg::type<Joystick>("Joystick", "floating virtual stick: a press places it, a drag deflects the handle")
      .field("deadZone", &Joystick::deadZone, "deflection below which both axes read 0")
      .field("showImagesOnDrag", &Joystick::showImagesOnDrag, "a drag shows the background and handle")
      .field("background", &Joystick::background, "image placed at the press")
      .field("handle", &Joystick::handle, "image that follows the drag");
}

}  // namespace tl
