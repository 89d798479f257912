#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy) and Dear
// ImGui set up on it.
#include <SDL.h>

#include <string>
#include <vector>

namespace desktop {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Turfline";
  bool hidden = false;
  // A PNG for the title bar and the task switcher; none keeps the system's.
  std::string iconFile;
};

class GlWindow {
 public:
  // Throws std::runtime_error when no window or context can be made (no display, no GL).
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Drawable size in pixels.
  void drawableSize(int& w, int& h) const;
  void beginImGuiFrame();
  void endImGuiFrame();
  void swap();
  // RGB pixels of the back buffer, top row first.
  std::vector<unsigned char> readPixels(int& w, int& h) const;
  bool saveScreenshot(const std::string& path) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gamepads_ = false;
};

// True when a window can be opened here (a display is set).
bool displayAvailable();

}  // namespace desktop
