// Building the UI's draw lists for a frame: the HUD and pay-zone canvases of a shipped level, drawn
// with their styles (raised buttons, rounded panels and gauges, rimmed labels, pictures). No window:
// ImGui runs on its own font atlas, so this is the CPU share of the UI in a frame.
#ifdef TURFLINE_HAS_DESKTOP
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>

#include "desktop/UiPainter.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace {

void BM_PaintLevelUi(benchmark::State& state) {
  tl::Engine engine;
  game::setUpEngine(engine);
  engine.loadScene(static_cast<int>(state.range(0)));
  tl::Input::of(engine).setScreenSize({1280, 720});
  for (int i = 0; i < 10; ++i) engine.step(1.0f / 60);
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1280, 720);
  io.DeltaTime = 1.0f / 60;
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  const auto picture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(7));
  desktop::UiTextureLookup lookup = [picture](const tl::UiTexture&) { return picture; };
  size_t vertices = 0;
  for (auto _ : state) {
    ImGui::NewFrame();
    desktop::paintUi(engine.scene(), *ImGui::GetBackgroundDrawList(), 720, 1, lookup);
    vertices = static_cast<size_t>(ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
    ImGui::EndFrame();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_PaintLevelUi)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
