#pragma once
// One running game in a window: each frame takes the window's events, steps the engine (unless
// the pause panel is up), draws the scene and the UI and mixes the sound. The engine is the
// caller's; the session only drives it.
#include <functional>
#include <memory>
#include <string>

#include "GlRenderer.h"
#include "GlWindow.h"
#include "SceneView.h"
#include "SdlInput.h"
#include "SoundOutput.h"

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
  void present() { window_.swap(); }

  // Called just before each engine step with its frame length (recording).
  void setBeforeStep(std::function<void(float)> fn) { beforeStep_ = std::move(fn); }
  // The developer overlay: frame rate, frame time, scene and what is drawn.
  void setDevOverlay(bool on) { devOverlay_ = on; }
  bool paused() const { return paused_; }
  bool closed() const { return closed_; }
  GlWindow& window() { return window_; }
  GlRenderer& renderer() { return renderer_; }
  SceneView& view() { return view_; }
  SoundOutput& sound() { return sound_; }

 private:
  void handleEvents();
  void drawPausePanel();
  void drawDevOverlay();

  tl::Engine& engine_;
  GlWindow window_;
  GlRenderer renderer_;
  SceneView view_;
  SdlInput input_;
  SoundOutput sound_;
  bool paused_ = false;
  bool closed_ = false;
  bool devOverlay_ = false;
  std::function<void(float)> beforeStep_;
  float smoothedFrame_ = 1.0f / 60.0f;
};

}  // namespace desktop
