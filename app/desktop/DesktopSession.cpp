#include "DesktopSession.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "UiPainter.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace desktop {

DesktopSession::DesktopSession(tl::Engine& engine, const WindowOptions& options)
    : engine_(engine), window_(options), view_(engine) {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  tl::Input::of(engine_).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::handleEvents() {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_.sdl(), &pointsWide, &pointsHigh);
  const float pixelsPerPoint = pointsWide > 0 ? static_cast<float>(w) / static_cast<float>(pointsWide) : 1.0f;
  tl::Input& input = tl::Input::of(engine_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closed_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
      if (!e.key.repeat) paused_ = !paused_;
      continue;
    }
    // While the pause panel is under the mouse, the mouse is the panel's.
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION;
    if (paused_ && mouse && ImGui::GetIO().WantCaptureMouse) continue;
    input_.handle(e, input, static_cast<float>(w), static_cast<float>(h), pixelsPerPoint);
  }
}

void DesktopSession::drawPausePanel() {
  if (!paused_) return;
  ImGuiIO& io = ImGui::GetIO();
  // The stopped game stays visible, dimmed, behind the panel.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::Begin("Paused", nullptr,
               ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
  ImGui::Text("Game paused");
  ImGui::Text("Press Escape to resume");
  if (ImGui::Button("Resume")) paused_ = false;
  ImGui::End();
}

void DesktopSession::drawDevOverlay() {
  if (!devOverlay_) return;
  // In the lower left corner, clear of the wallets and the buttons along the top.
  ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y - 8), ImGuiCond_Always, ImVec2(0, 1));
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGui::Begin("Developer", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
  ImGui::Text("%.0f fps (%.1f ms a frame, %.1f ms of work)", 1.0f / std::max(measuredFrame_, 1e-4f),
              measuredFrame_ * 1000.0f, measuredWork_ * 1000.0f);
  if (engine_.hasScene())
    ImGui::Text("scene %d %s", engine_.activeBuildIndex(), engine_.scene().name().c_str());
  ImGui::Text("frame %lld  time %.2f s  scale %.2f", static_cast<long long>(engine_.time().frameCount()),
              engine_.time().time(), engine_.time().timeScale());
  const SceneFrame& drawn = view_.lastFrame();
  ImGui::Text("%zu meshes, %zu effect vertices, shadows %s", drawn.items.size(), drawn.flat.size(),
              drawn.shadows == Shadows::Off ? "off" : drawn.shadows == Shadows::Hard ? "hard" : "soft");
  ImGui::End();
}

void DesktopSession::present() {
  window_.swap();
  frameEnd_ = Clock::now();
}

bool DesktopSession::frame(float frameSeconds) {
  const Clock::time_point start = Clock::now();
  if (frameStart_ != Clock::time_point{}) {
    const float frame = std::chrono::duration<float>(start - frameStart_).count();
    // A frame that was not shown worked until now.
    const float work = std::chrono::duration<float>((frameEnd_ > frameStart_ ? frameEnd_ : start) - frameStart_).count();
    const bool first = measuredFrame_ == 0;
    measuredFrame_ = first ? frame : measuredFrame_ + (frame - measuredFrame_) * 0.1f;
    measuredWork_ = first ? work : measuredWork_ + (work - measuredWork_) * 0.1f;
  }
  frameStart_ = start;
  handleEvents();
  if (closed_) return false;
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  tl::Input::of(engine_).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
  // The pause stops the frame loop itself; the game's time scale is left alone.
  if (!paused_) {
    if (engine_.hasScene()) sound_.beginFrame(engine_.scene());
    if (beforeStep_) beforeStep_(frameSeconds);
    engine_.step(frameSeconds);
    tl::prefs().retryUnwritten();
    sound_.endFrame(frameSeconds);
  }
  view_.render(renderer_, w, h);
  window_.beginImGuiFrame();
  if (engine_.hasScene()) {
    // ImGui draws in window points; the UI model is laid out in drawable pixels.
    ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    paintUi(engine_.scene(), *ImGui::GetBackgroundDrawList(), static_cast<float>(h),
            scale.x > 0 ? 1.0f / scale.x : 1.0f,
            [this](const tl::UiTexture& texture) { return uiTextures_.idOf(texture); });
  }
  drawDevOverlay();
  drawPausePanel();
  window_.endImGuiFrame();
  return true;
}

}  // namespace desktop
