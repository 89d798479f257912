#pragma once
// The game's explicit registration: every component type of the game and the build list.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace game {

// Registers every game component type (call once per process; repeated calls do nothing).
void registerGameTypes();

// The system object of every scene ("Systems": the injector and the shared services).
tl::GameObject& buildSystems(tl::Scene& scene);
// The boot scene, and a level scene with its system object, wallets, ground and camera.
tl::SceneEntry bootScene();
tl::SceneEntry levelScene(const std::string& name);

// The scenes by build index; 0 is the boot scene.
std::vector<tl::SceneEntry> buildList();

// Prepares an engine to run the game: build list and modules, and the game's saved state bound
// to the engine's persistent store (`tl::prefs()`).
void setUpEngine(tl::Engine& engine);

}  // namespace game
