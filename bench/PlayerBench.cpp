// Cost of level 1's frame with the leader in a crowd of enemies within sight: the sight test,
// the nearest-enemy choice, turning, the shot cycle and the animation of everyone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/FirstSlice.h"

namespace {

void BM_LeaderAmongEnemies(benchmark::State& state) {
  tl::Engine engine;
  player::FirstSliceLayout layout;
  layout.standingTargets.clear();
  layout.walkingTargets.clear();
  const int enemies = static_cast<int>(state.range(0));
  for (int i = 0; i < enemies; ++i)
    layout.standingTargets.push_back({static_cast<float>(i % 10) - 4.5f, 0, 3.0f + static_cast<float>(i / 10)});
  layout.targetHealth = 1 << 30;  // nobody dies while measured
  layout.sightRange = 20;
  engine.loadScene(tl::SceneEntry{"Crowd", [&](tl::Scene& s) { player::buildFirstSlice(s, TURFLINE_CONTENT_DIR, layout); }});
  engine.step(1.0f / 60);
  for (auto _ : state) engine.step(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeaderAmongEnemies)->Arg(10)->Arg(100);

}  // namespace
