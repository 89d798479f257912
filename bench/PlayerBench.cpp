// Cost of level 1's frame with the leader in a crowd of enemies within sight: the sight test,
// the nearest-enemy choice, turning, the shot cycle and the animation of everyone.
#include <benchmark/benchmark.h>

#include <string>

#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

// The leader and `enemies` targets from level 1's templates, in rows ahead of the leader.
tl::data::Json crowdScene(int enemies) {
  tl::data::Json objects = tl::data::Json::array();
  objects.push_back({{"template", "templates/Leader.json"},
                     {"overrides", {{{"object", ""}, {"component", "CharacterMovement"}, {"field", "sightRange"}, {"value", 20}}}}});
  for (int i = 0; i < enemies; ++i) {
    const float x = static_cast<float>(i % 10) - 4.5f, z = 3.0f + static_cast<float>(i / 10);
    objects.push_back({{"template", "templates/EnemyTarget.json"},
                       {"name", "Target" + std::to_string(i)},
                       {"transform", {{"position", {x, 0, z}}}},
                       // nobody dies while measured
                       {"overrides", {{{"object", ""}, {"component", "EnemyHealth"}, {"field", "healthPoints"}, {"value", 1 << 30}}}}});
  }
  return {{"name", "Crowd"}, {"objects", objects}};
}

void BM_LeaderAmongEnemies(benchmark::State& state) {
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  auto doc = tl::data::library(TURFLINE_CONTENT_DIR).parseScene("scenes/Crowd.json", crowdScene(static_cast<int>(state.range(0))));
  engine.loadScene(tl::SceneEntry{"Crowd", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }});
  engine.step(1.0f / 60);
  for (auto _ : state) engine.step(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeaderAmongEnemies)->Arg(10)->Arg(100);

}  // namespace
