#pragma once
// The army's part of a run dump: whether an attack runs, the bases in attack order and every
// army unit with its place, health and fight.
#include <nlohmann/json.hpp>

namespace tl {
class Engine;
}

namespace game {

nlohmann::json armyJson(const tl::Engine& engine);

}  // namespace game
