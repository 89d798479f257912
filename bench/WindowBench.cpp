// Frames of the window: a top-down view of 500 rendered objects with soft shadows, drawn with
// whatever GL the display offers (Mesa's software renderer under Xvfb). Needs a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/turfline_bench --benchmark_filter=Window
#ifdef TURFLINE_HAS_DESKTOP
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "desktop/FramePacer.h"
#include "desktop/DesktopSession.h"
#include "game/GameRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/scene/Engine.h"

namespace {

void buildField(tl::Scene& s, int objects) {
  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0, 30, -22});
  cam.setEuler({55, 0, 0});
  cam.addComponent<tl::Camera>();
  auto& sun = s.createObject("Sun");
  sun.setEuler({50, 30, 0});
  sun.addComponent<tl::Light>().shadows = tl::ShadowMode::Soft;
  auto ground = std::make_shared<tl::Material>("Ground");
  ground->setColor({0.45f, 0.6f, 0.4f, 1});
  auto& g = s.createObject("Ground");
  g.setLocalScale({6, 1, 6});
  g.addComponent<tl::MeshFilter>().shape = tl::PrimitiveShape::Plane;
  g.addComponent<tl::MeshRenderer>().setSharedMaterial(0, ground);
  const tl::PrimitiveShape shapes[] = {tl::PrimitiveShape::Box, tl::PrimitiveShape::Sphere,
                                       tl::PrimitiveShape::Cylinder, tl::PrimitiveShape::Capsule};
  std::vector<tl::MaterialPtr> colours;
  for (int i = 0; i < 4; ++i) {
    colours.push_back(std::make_shared<tl::Material>("C" + std::to_string(i)));
    colours.back()->setColor({0.3f + 0.2f * i, 0.8f - 0.15f * i, 0.4f, 1});
  }
  for (int i = 1; i < objects; ++i) {
    auto& o = s.createObject("Prop");
    o.setPosition({static_cast<float>(i % 25) * 2.0f - 24, 0.5f, static_cast<float>(i / 25) * 2.0f - 20});
    o.addComponent<tl::MeshFilter>().shape = shapes[i % 4];
    o.addComponent<tl::MeshRenderer>().setSharedMaterial(0, colours[i % 4]);
  }
}

void WindowFrames(benchmark::State& state) {
  if (!desktop::displayAvailable()) {
    state.SkipWithError("no display");
    return;
  }
  tl::Engine engine;
  // 0: shadows off, 1: hard only, 2: hard and soft.
  const tl::ShadowQuality qualities[] = {tl::ShadowQuality::Disable, tl::ShadowQuality::HardOnly, tl::ShadowQuality::All};
  tl::Quality::of(engine).shadowQuality = qualities[state.range(1)];
  desktop::WindowOptions wo;  // 1280 x 720
  desktop::DesktopSession session(engine, wo);
  const int objects = static_cast<int>(state.range(0));
  engine.loadScene(tl::SceneEntry{"Field", [objects](tl::Scene& s) { buildField(s, objects); }});
  session.frame(1.0f / 60);
  for (auto _ : state) {
    session.frame(1.0f / 60);
    session.present();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(session.view().lastFrame().items.size());
}
BENCHMARK(WindowFrames)->Args({500, 2})->Args({500, 1})->Args({500, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Frames of a shipped level (build index N) as the window plays it, at 1280 x 720 with the
// level's own shadow settings, after a second of play on the fixed 1/60 s frame time.
void WindowShippedLevel(benchmark::State& state) {
  if (!desktop::displayAvailable()) {
    state.SkipWithError("no display");
    return;
  }
  tl::Engine engine;
  game::setUpEngine(engine);
  desktop::WindowOptions wo;  // 1280 x 720
  desktop::DesktopSession session(engine, wo);
  engine.loadScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) session.frame(1.0f / 60);
  for (auto _ : state) {
    session.frame(1.0f / 60);
    session.present();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(session.view().lastFrame().items.size());
}
BENCHMARK(WindowShippedLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Frames paced to the target rate on real time, as the window's loop runs them, in a small
// window with a light scene: the rate kept is the target's (60 a second).
void WindowPacedFrames(benchmark::State& state) {
  if (!desktop::displayAvailable()) {
    state.SkipWithError("no display");
    return;
  }
  tl::Engine engine;
  desktop::DesktopSession session(engine, desktop::WindowOptions{320, 180, "Turfline", false, ""});
  engine.loadScene(tl::SceneEntry{"Light", [](tl::Scene& s) { buildField(s, 20); }});
  auto last = desktop::FramePacer::Clock::now();
  for (auto _ : state) {
    auto start = desktop::FramePacer::Clock::now();
    session.frame(std::chrono::duration<float>(start - last).count());
    last = start;
    session.present();
    desktop::FramePacer::waitForEnd(start, engine.time().targetFrameRate());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WindowPacedFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(180);

}  // namespace
#endif
