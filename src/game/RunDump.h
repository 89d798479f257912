#pragma once
// The state of a headless run as JSON: {"summary", "prefs", "analytics", "scene", "gangs", "squads",
// "barracks", "army", "fight", "ui"}.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "game/HeadlessRunner.h"

namespace tl {
class Engine;
class PrefsStore;
}  // namespace tl

namespace game {

// summary: frames, game time, active build index and scene name, game state;
// prefs: every saved key with its type and value, sorted by key;
// analytics: the events reported, in order;
// scene: the active scene's objects in hierarchy order with their active flags and positions;
// gangs: each gang's moving point, formation points and members (position against formation
// point, health, target, shots fired);
// squads: each enemy squad's goal, chase flags and respawns, and its members (position, patrol
// point, health, target, shots fired);
// barracks: each barracks' owner, the bandits standing there, the bandits it made, and how many
// defenders and challengers its circle lists;
// army: whether an attack runs, the bases in attack order and each army unit (game/ArmyDump.h);
// fight: the health bars on screen and the fallen bodies still lying (game/FightDump.h).
// Keys keep the order they are written in.
nlohmann::ordered_json buildRunDump(const tl::Engine& engine, const RunSummary& summary, const tl::PrefsStore& prefs);
// Writes the dump (replacing the file); throws EngineError naming the file when it cannot.
void writeRunDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump);

}  // namespace game
