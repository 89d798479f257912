#pragma once
// One running game in a window: each frame takes the window's events, steps the engine (unless
// the pause menu or a document is up), draws the scene and the UI and mixes the sound. The
// player's settings apply the moment they change (keys, gamepad buttons, fullscreen, vertical
// sync, menu text size). F11 and Alt+Enter switch fullscreen; losing the focus opens the pause
// menu. The engine is the caller's; the session only drives it.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GlRenderer.h"
#include "GlWindow.h"
#include "PauseMenuView.h"
#include "SceneView.h"
#include "SdlInput.h"
#include "SoundOutput.h"
#include "UiTextures.h"
#include "ui/PauseMenu.h"

namespace tl {
class Engine;
}

namespace desktop {

class DesktopSession {
 public:
  DesktopSession(tl::Engine& engine, const WindowOptions& options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Handles the pending events, runs one frame of `frameSeconds` and draws it into the back
  // buffer. False once the player closed the window (nothing is run or drawn then).
  bool frame(float frameSeconds);
  // Shows the drawn frame.
  void present();

  // Called just before each engine step with its frame length (recording).
  void setBeforeStep(std::function<void(float)> fn) { beforeStep_ = std::move(fn); }
  // The developer overlay: frame rate, frame time, scene and what is drawn.
  void setDevOverlay(bool on) { devOverlay_ = on; }
  // What the overlay shows, measured on the real clock whatever frame time the game is given
  // (smoothed over about ten frames): the time from one frame's start to the next one's, and the
  // part of it the frame worked (stepping, drawing and showing it; the rest is the pacer's sleep).
  float measuredFrameSeconds() const { return measuredFrame_; }
  float measuredWorkSeconds() const { return measuredWork_; }
  bool paused() const { return menu_.isOpen() || document_.has_value(); }
  game::PauseMenu& pauseMenu() { return menu_; }
  SettingsPageState& settingsPage() { return settingsPage_; }
  // The document being shown (its content path), if any.
  const std::optional<std::string>& document() const { return document_; }
  void closeDocument() { document_.reset(); }
  // Where documents the game asks for are read from (the content folder).
  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
  // The first frame goes fullscreen whatever the settings say; later changes of the setting apply.
  void startFullscreen() { fullscreenOverride_ = true; }
  bool fullscreen() const { return fullscreen_.value_or(false); }
  // F11 and Alt+Enter: the other of fullscreen and window, kept in the settings.
  void toggleFullscreen();
  // The pause menu opens when the window loses the focus (on unless turned off).
  void setPauseOnFocusLoss(bool on) { pauseOnFocusLoss_ = on; }
  // The frame rate the window keeps to (the player's cap); 0 for no cap.
  int frameCap() const { return frameCap_; }
  SdlInput& input() { return input_; }
  bool closed() const { return closed_; }
  GlWindow& window() { return window_; }
  GlRenderer& renderer() { return renderer_; }
  SceneView& view() { return view_; }
  SoundOutput& sound() { return sound_; }

 private:
  void handleEvents();
  void applySettings();
  void carryOut(const std::string& action);
  void takeDocument();
  void drawDevOverlay();

  tl::Engine& engine_;
  GlWindow window_;
  GlRenderer renderer_;
  SceneView view_;
  SdlInput input_;
  SoundOutput sound_;
  UiTextures uiTextures_;
  game::PauseMenu menu_;
  SettingsPageState settingsPage_;
  std::optional<std::string> document_;
  std::string documentText_;
  std::string contentDir_;
  uint64_t appliedSettings_ = 0;
  std::optional<bool> fullscreen_, vsync_;
  std::optional<bool> fullscreenOverride_, settingFullscreen_;
  bool pauseOnFocusLoss_ = true;
  int frameCap_ = 60;
  bool closed_ = false;
  bool devOverlay_ = false;
  std::function<void(float)> beforeStep_;
  using Clock = std::chrono::steady_clock;
  Clock::time_point frameStart_{}, frameEnd_{};
  float measuredFrame_ = 0, measuredWork_ = 0;
};

}  // namespace desktop
