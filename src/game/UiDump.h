#pragma once
// The UI part of a run dump: every UI element drawn this frame, with its screen rectangle in
// pixels as [left, bottom, width, height] from the lower-left corner (the input scripts'
// convention), its text where it has one and whether it takes clicks.
#include <nlohmann/json.hpp>

namespace tl {
class Engine;
}

namespace game {

nlohmann::json uiJson(const tl::Engine& engine);

}  // namespace game
