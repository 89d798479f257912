// Cost of checking and building a level from its file, and of copying a template.
#include <benchmark/benchmark.h>

#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace {

// The types are registered before the level is read, and only the loading of its file is timed.
void BM_CheckLevelFile(benchmark::State& state) {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  auto& lib = tl::data::library(TURFLINE_CONTENT_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(lib.loadScene("scenes/Level01.json"));
}
BENCHMARK(BM_CheckLevelFile);

void BM_BuildAndSaveLevel(benchmark::State& state) {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  auto& lib = tl::data::library(TURFLINE_CONTENT_DIR);
  // Read once outside the loop, so file reading stays out of the measurement.
  tl::data::SceneDoc doc = lib.loadScene("scenes/Level01.json");
  tl::Engine engine;
  lib.project().applyTo(engine);
  for (auto _ : state) {
    // Each iteration builds into an empty scene of its own, and its destruction is timed as well.
    // The scope is declared after the scene and so ends before it.
    tl::Scene scene(engine, doc.name, 1);
    tl::Scene::BuildScope scope(scene);
    tl::data::buildScene(doc, scene);
    benchmark::DoNotOptimize(tl::data::saveScene(scene));
  }
}
BENCHMARK(BM_BuildAndSaveLevel);

}  // namespace
