/*
 * Measures the engine's per-frame cost for many objects with one tiny component each, either a
 * frame hook or a routine. Both cases share one template, so they differ only in the component
 * type and count.
 */
#include <benchmark/benchmark.h>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace {

struct Spinner : tl::Component {
  float angle = 0;
  void onFrame() override { angle += engine().time().deltaTime() * 90.0f; }
};

struct Looper : tl::Component {
  long resumes = 0;
  tl::Routine loop() {
    for (;;) {
      // The loop has no exit, so this suspension is what hands control back to the engine on each
      // pass.
      co_await tl::nextFrame();
      ++resumes;
    }
  }
  void onStart() override { startRoutine(loop()); }
};

template <class C>
void runFrames(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  tl::Engine engine;
  engine.loadScene(tl::SceneEntry{"Bench", [count](tl::Scene& s) {
                                    for (int i = 0; i < count; ++i) s.createObject("O").addComponent<C>();
                                  }});
  // A first step outside the timed loop keeps start-up work out of the measurement.
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  // Throughput counts components, not frames: 100 iterations with 2000 objects report 200,000
  // items.
  state.SetItemsProcessed(state.iterations() * count);
}

// A frame with live per-frame hooks.
void BM_FrameWithComponents(benchmark::State& state) { runFrames<Spinner>(state); }
BENCHMARK(BM_FrameWithComponents)->Arg(2000);

// A frame that resumes one routine per component.
void BM_FrameWithRoutineResumes(benchmark::State& state) { runFrames<Looper>(state); }
BENCHMARK(BM_FrameWithRoutineResumes)->Arg(10000);

}  // namespace
