#include "DesktopApp.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "GlRenderer.h"
#include "GlWindow.h"
#include "SceneView.h"
#include "game/GameRegistration.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace desktop {

namespace {

class PausePanel {
 public:
  bool paused() const { return paused_; }
  void toggle() { paused_ = !paused_; }
  void draw() {
    if (!paused_) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::Begin("Paused", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
    ImGui::Text("Game paused");
    ImGui::Text("Press Escape to resume");
    if (ImGui::Button("Resume")) paused_ = false;
    ImGui::End();
  }

 private:
  bool paused_ = false;
};

}  // namespace

int runDesktop(const DesktopOptions& options) {
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  GlWindow window(wo);
  GlRenderer renderer;

  tl::EngineConfig config;
  config.seed = options.seed;
  config.realClock = !options.fixedFrameTime;
  tl::Engine engine(config);
  if (options.setUp) {
    options.setUp(engine);
  } else {
    game::setUpEngine(engine);
    engine.loadScene(options.level >= 0 ? options.level : 0);
  }
  SceneView view(engine);
  PausePanel pause;

  const float fixedFrame = 1.0f / 60.0f;
  auto last = std::chrono::steady_clock::now();
  int frames = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) pause.toggle();
      view.handleEvent(e);
    }
    auto now = std::chrono::steady_clock::now();
    float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    int w = 0, h = 0;
    window.drawableSize(w, h);
    view.setScreenSize(w, h);
    // The pause stops the frame loop itself; the game's time scale is left alone.
    if (!pause.paused()) engine.step(options.fixedFrameTime ? fixedFrame : elapsed);
    view.render(renderer, w, h);
    window.beginImGuiFrame();
    view.drawUi();
    pause.draw();
    window.endImGuiFrame();
    ++frames;
    if (!options.screenshot.empty() && options.frames >= 0 && frames >= options.frames) {
      if (!window.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "turfline: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
      }
      return 0;
    }
    if (options.frames >= 0 && options.screenshot.empty() && frames >= options.frames) running = false;
    window.swap();
    // Honour the target frame rate.
    int target = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : 60;
    auto frameEnd = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / target));
    if (!options.fixedFrameTime) std::this_thread::sleep_until(frameEnd);
  }
  return 0;
}

}  // namespace desktop
