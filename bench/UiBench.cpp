// The UI hit test over a busy HUD, and a frame of input sampling with a joystick and buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvents.h"

namespace {

// A grid of `count` buttons with a label each on a 1080 x 1920 screen, and a joystick.
void buildHud(tl::Scene& s, int count) {
  auto& root = s.createObject("Canvas");
  root.addComponent<tl::Canvas>();
  root.addComponent<tl::Rect>();
  for (int i = 0; i < count; ++i) {
    auto& b = s.createObject("Button" + std::to_string(i), &root);
    auto& r = b.addComponent<tl::Rect>();
    r.anchorMin = r.anchorMax = {0, 0};
    // Ten buttons to a row, 100 apart, with rows 60 apart: button 13 sits at (350, 660).
    r.anchoredPosition = {float(i % 10) * 100 + 50, float(i / 10) * 60 + 600};
    r.size = {90, 50};
    b.addComponent<tl::Image>();
    b.addComponent<tl::Button>();
    // Labels are children of their buttons, so 200 buttons put 400 objects in the grid.
    auto& text = s.createObject("Label", &b);
    text.addComponent<tl::Rect>();
    text.addComponent<tl::Label>().text = "LVL " + std::to_string(i);
  }
  auto& stick = s.createObject("Joystick", &root);
  auto& area = stick.addComponent<tl::Rect>();
  area.anchorMin = {0, 0};
  // The anchors span the full width and three tenths of the height, 576 of 1920, which leaves room
  // for the drag at y 200 below.
  area.anchorMax = {1, 0.3f};
  area.size = {0, 0};
  stick.addComponent<tl::Joystick>();
  s.createObject("Background", &stick).addComponent<tl::Rect>().size = {256, 256};
}

void BM_UiRaycast(benchmark::State& state) {
  tl::Engine engine;
  engine.loadScene(tl::SceneEntry{"Hud", [&](tl::Scene& s) { buildHud(s, static_cast<int>(state.range(0))); }});
  engine.step(1.0f / 60);
  // Kept outside the loop and passed in each time, so its storage can be reused between hit tests.
  std::vector<tl::UiHit> hits;
  for (auto _ : state) {
    tl::raycastUi(engine.scene(), {540, 630}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_UiRaycast)->Arg(20)->Arg(200);

void BM_InputFrameWithDrag(benchmark::State& state) {
  tl::Engine engine;
  engine.loadScene(tl::SceneEntry{"Hud", [&](tl::Scene& s) { buildHud(s, 100); }});
  engine.step(1.0f / 60);
  tl::Input& input = tl::Input::of(engine);
  // Pressed once and not released, so every timed frame is part of the same drag.
  input.pointerDown({540, 200});
  float x = 540;
  for (auto _ : state) {
    // Moves the pointer by one each frame so that it is never still: x climbs to 701, then jumps
    // back to 540.
    x = x > 700 ? 540 : x + 1;
    input.pointerMove({x, 200});
    engine.step(1.0f / 60);
  }
}
BENCHMARK(BM_InputFrameWithDrag);

}  // namespace
