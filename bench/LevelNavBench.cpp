// The navigation mesh build of each shipped level, as the level makes it when it loads (its
// walkable ground, its buildings as obstacles, its agents rejoining the crowd).
#include <benchmark/benchmark.h>

#include "game/GameRegistration.h"
#include "platform/navigation/NavWorld.h"
#include "platform/scene/Engine.h"

namespace {

void BM_LevelNavMeshBuild(benchmark::State& state) {
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  const int level = static_cast<int>(state.range(0));
  if (level >= engine.sceneCount()) {
    state.SkipWithError("no such level");
    return;
  }
  engine.loadScene(level);
  engine.step(1.0f / 60.0f);
  auto& nav = engine.moduleOrAdd<tl::NavWorld>();
  for (auto _ : state) {
    nav.rebuild(engine.scene());
    benchmark::DoNotOptimize(nav.meshData());
  }
  state.SetLabel(engine.scene().name());
}
BENCHMARK(BM_LevelNavMeshBuild)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
