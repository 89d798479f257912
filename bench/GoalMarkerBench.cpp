// A frame's work of the marker leading to the next goal, on shipped levels as they start: level 3
// (two bases in attack order, the first off screen, so the arrow is placed) and level 5 (the
// nearest of four barracks).
#include <benchmark/benchmark.h>

#include "game/GameRegistration.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "territory/NextGoalMarker.h"

namespace {

void BM_NextGoalMarkerFrame(benchmark::State& state) {
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  engine.loadScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 6; ++i) engine.step(1.0f / 60);
  auto* marker = engine.scene().findObjectOfType<territory::NextGoalMarker>();
  if (!marker || !marker->goal()) {
    state.SkipWithError("the level shows no goal");
    return;
  }
  for (auto _ : state) {
    marker->refresh();
    benchmark::DoNotOptimize(marker->goal());
  }
}
BENCHMARK(BM_NextGoalMarkerFrame)->Arg(3)->Arg(5);

}  // namespace
