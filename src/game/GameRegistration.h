#pragma once
// The game's explicit registration: every component type of the game and the build list.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace game {

// Registers every game component type (call once per process; repeated calls do nothing).
void registerGameTypes();

// The content folder: $TURFLINE_CONTENT when set, else the one the binary was built with.
std::string contentDir();

// The scenes of `dir`/build.json by build index (0 is the boot scene), every one checked first;
// throws tl::data::DataError listing the problems.
std::vector<tl::SceneEntry> buildList(const std::string& dir);

// Prepares an engine to run the game: types, project settings and build list, and the game's
// saved state bound to the engine's persistent store (`tl::prefs()`), and the navigation world that
// builds each level's mesh when the level loads.
void setUpEngine(tl::Engine& engine, const std::string& dir);
inline void setUpEngine(tl::Engine& engine) { setUpEngine(engine, contentDir()); }

}  // namespace game
