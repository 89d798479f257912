#include "DesktopSession.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FramePacer.h"
#include "UiPainter.h"
#include "game/GameRegistration.h"
#include "platform/core/Log.h"
#include "platform/device/Documents.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "services/GameSettings.h"
#include "ui/ButtonActions.h"

namespace desktop {

DesktopSession::DesktopSession(tl::Engine& engine, const WindowOptions& options)
    : engine_(engine), window_(options), view_(engine), menu_(engine), contentDir_(game::contentDir()) {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  tl::Input::of(engine_).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
  // The game's haptic pulses are the gamepad's rumble; nothing plays without a pad.
  tl::haptics().setDevice([this](const tl::HapticPulse& pulse) { return input_.rumble(pulse); });
}

DesktopSession::~DesktopSession() { tl::haptics().setDevice(nullptr); }

void DesktopSession::applySettings() {
  const services::GameSettings& s = services::settings();
  if (s.revision() == appliedSettings_) return;
  appliedSettings_ = s.revision();
  std::vector<std::string> problems;
  input_.setBindings(InputBindings::from(s, &problems));
  for (const std::string& p : problems) tl::log::warning("settings: " + p);
  // `play --fullscreen` holds until the player switches, or the setting itself changes.
  const bool setting = s.on("display.fullscreen");
  if (settingFullscreen_ && *settingFullscreen_ != setting) fullscreenOverride_.reset();
  settingFullscreen_ = setting;
  const bool fullscreen = fullscreenOverride_.value_or(setting);
  if (fullscreen_ != fullscreen) {
    SDL_SetWindowFullscreen(window_.sdl(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = fullscreen;
  }
  const bool vsync = s.on("display.vsync");
  if (vsync_ != vsync) {
    // Without a swap interval to wait on, the frame cap alone paces the window.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) tl::log::info("settings: vertical sync is not available here");
    vsync_ = vsync;
  }
  frameCap_ = FramePacer::capRate(s.text("display.frameCap"));
  ImGui::GetIO().FontGlobalScale = static_cast<float>(s.number("accessibility.textSize")) / 100.0f;
}

void DesktopSession::toggleFullscreen() {
  const bool wanted = !fullscreen();
  fullscreenOverride_.reset();
  std::string error;
  if (!services::settings().set("display.fullscreen", wanted ? "true" : "false", &error))
    tl::log::warning("fullscreen: " + error);
  // A setting that could not be written still holds in memory; the window follows it either way.
  appliedSettings_ = 0;
}

void DesktopSession::carryOut(const std::string& action) {
  if (action == "pause") {
    if (document_) document_.reset();
    else menu_.Toggle();
    settingsPage_.capturing.clear();
    return;
  }
  if (paused() || !engine_.hasScene()) return;
  game::pressButtonFor(engine_.scene(), action);
}

void DesktopSession::takeDocument() {
  std::optional<std::string> asked = tl::documents().take();
  if (!asked) return;
  std::ifstream in(std::filesystem::path(contentDir_) / *asked);
  std::stringstream text;
  text << in.rdbuf();
  documentText_ = in ? text.str() : "The document " + *asked + " is not in the content folder.";
  document_ = asked;
}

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
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pauseOnFocusLoss_ && !paused())
      menu_.Toggle();
    // F11 and Alt+Enter are the window's own: no game key or button sees them.
    if (e.type == SDL_KEYDOWN && settingsPage_.capturing.empty() &&
        (e.key.keysym.sym == SDLK_F11 ||
         ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
      if (!e.key.repeat) toggleFullscreen();
      continue;
    }
    // A key option waiting for its key takes the next one (Escape gives up).
    if (e.type == SDL_KEYDOWN && !settingsPage_.capturing.empty()) {
      if (!e.key.repeat && e.key.keysym.sym != SDLK_ESCAPE) {
        std::string error;
        if (!services::settings().set(settingsPage_.capturing, SDL_GetKeyName(e.key.keysym.sym), &error))
          settingsPage_.problem = error;
      }
      settingsPage_.capturing.clear();
      continue;
    }
    // While a menu is under the mouse, the mouse is the menu's.
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION;
    if (paused() && mouse && ImGui::GetIO().WantCaptureMouse) continue;
    input_.handle(e, input, static_cast<float>(w), static_cast<float>(h), pixelsPerPoint);
  }
  for (const std::string& action : input_.takeActions()) carryOut(action);
}

void DesktopSession::drawDevOverlay() {
  if (!devOverlay_) return;
  // In the lower left corner, clear of the wallets and the buttons along the top.
  ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y - 8), ImGuiCond_Always, ImVec2(0, 1));
  ImGui::SetNextWindowBgAlpha(0.6f);
  ImGui::Begin("Developer", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
  // The floor of 1e-4 avoids a division by zero before the first measurement is in.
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
  // Marked after the swap, so the measured work includes it but not the caller's waiting
  // afterwards.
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
  applySettings();
  handleEvents();
  if (menu_.quitRequested()) closed_ = true;
  if (closed_) return false;
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  tl::Input::of(engine_).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
  // The pause stops the frame loop itself; the game's time scale is left alone.
  if (!paused()) {
    if (engine_.hasScene()) sound_.beginFrame(engine_.scene());
    if (beforeStep_) beforeStep_(frameSeconds);
    engine_.step(frameSeconds);
    tl::prefs().retryUnwritten();
    sound_.endFrame(frameSeconds);
    takeDocument();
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
  drawPauseMenu(menu_, settingsPage_);
  if (document_ && !drawDocument(*document_, documentText_)) document_.reset();
  window_.endImGuiFrame();
  return true;
}

}  // namespace desktop
