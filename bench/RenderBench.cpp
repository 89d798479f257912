// Visibility tests of many renderers against the main camera's frustum.
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace {

// Runs the same tests in two ways, chosen by the second argument, so that the cost of obtaining
// the planes shows as the difference.
void BM_RendererVisibility(benchmark::State& state) {
  tl::Engine engine;
  // Filled by the scene builder with pointers to components the scene owns, so the scene must stay
  // loaded while they are used.
  std::vector<tl::MeshRenderer*> renderers;
  engine.loadScene(tl::SceneEntry{"Field", [&](tl::Scene& s) {
                                    auto& cam = s.createObject("Main Camera");
                                    cam.setTag("MainCamera");
                                    cam.addComponent<tl::Camera>();
                                    cam.setPosition({0, 18, -14});
                                    cam.setEuler({50, 0, 0});
                                    for (int i = 0; i < state.range(0); ++i) {
                                      auto& o = s.createObject("Crate");
                                      // Rows of 40 crates, 2 units apart: crate 41 lands at (-38,
                                      // -18), and 1000 crates fill 25 rows.
                                      o.setPosition({float(i % 40) * 2 - 40, 0, float(i / 40) * 2 - 20});
                                      o.addComponent<tl::MeshFilter>();
                                      renderers.push_back(&o.addComponent<tl::MeshRenderer>());
                                    }
                                  }});
  engine.step(1.0f / 60);
  const bool planesOnce = state.range(1) != 0;
  for (auto _ : state) {
    int visible = 0;
    if (planesOnce) {
      // The camera is dereferenced without a test, so the scene must hold one that main() finds;
      // the tagged object above provides it.
      tl::FrustumPlanes planes = tl::Camera::main(engine.scene())->frustumPlanes();
      for (tl::MeshRenderer* r : renderers) visible += r->isVisible(planes);
    } else {
      // No planes are passed here, which leaves each call to get them by itself.
      for (tl::MeshRenderer* r : renderers) visible += r->isVisible();
    }
    benchmark::DoNotOptimize(visible);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Second argument 1: the frustum planes are taken once a frame, as a renderer loop would.
BENCHMARK(BM_RendererVisibility)->Args({1000, 0})->Args({1000, 1});

}  // namespace
