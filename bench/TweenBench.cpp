#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace {

// A prop hit by a ray starts a new 1 s scale tween every frame, so about 60 run at once on
// each prop; this measures frames with `props` such props.
void TweenFramesWithScaleTweenEveryFrame(benchmark::State& state) {
  const int props = static_cast<int>(state.range(0));
  tl::Engine engine;
  std::vector<tl::GameObject*> objects;
  engine.loadScene(tl::SceneEntry{"Bench", [&](tl::Scene& s) {
                                    for (int i = 0; i < props; ++i) objects.push_back(&s.createObject("Prop"));
                                  }});
  engine.step(1.0f / 60.0f);
  for (int warm = 0; warm < 60; ++warm) {
    for (auto* o : objects) tl::tween::scale(*o, 3.0f, 1.0f);
    engine.step(1.0f / 60.0f);
  }
  for (auto _ : state) {
    for (auto* o : objects) tl::tween::scale(*o, 3.0f, 1.0f);
    engine.step(1.0f / 60.0f);
  }
  state.counters["liveTweens"] = tl::tween::manager(engine).activeCount();
}
BENCHMARK(TweenFramesWithScaleTweenEveryFrame)->Arg(1)->Arg(20)->Arg(100);

}  // namespace
