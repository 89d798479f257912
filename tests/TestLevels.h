#pragma once
// The game's own boot and level scenes from the content folder, cut to `count` scenes in all (boot
// included), and helpers to read the analytics journal.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "framework/SceneProgression.h"
#include "game/GameRegistration.h"
#include "services/OutsideServices.h"

namespace testing_support {

inline std::vector<tl::SceneEntry> buildListOf(int count) {
  std::vector<tl::SceneEntry> list = game::buildList(game::contentDir());
  if (static_cast<int>(list.size()) < count) throw std::runtime_error("the content has too few scenes");
  list.resize(static_cast<size_t>(count));
  return list;
}

inline game::SceneProgression& progression(tl::Engine& engine) {
  auto* p = engine.scene().findObjectOfType<game::SceneProgression>();
  if (!p) throw std::runtime_error("the active scene has no SceneProgression");
  return *p;
}

// The journal's events of one service, as (event, parameters) lines.
inline std::vector<nlohmann::ordered_json> eventsOf(const std::string& service) {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : services::journal().events())
    if (e["service"] == service) out.push_back(e);
  return out;
}

// Runs frames until the active scene has the build index (at most `maxFrames`).
inline bool runUntilScene(tl::Engine& engine, int buildIndex, int maxFrames = 10) {
  for (int i = 0; i < maxFrames; ++i) {
    if (engine.hasScene() && engine.activeBuildIndex() == buildIndex) return true;
    engine.step(kFrame);
  }
  return engine.hasScene() && engine.activeBuildIndex() == buildIndex;
}

}  // namespace testing_support
