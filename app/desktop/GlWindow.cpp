#include "GlWindow.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "FontLookup.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTexture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
// Sanitizer builds only. Leaks inside system libraries that the window loads (the session bus
// client, the GL driver and its code generator, the X client) are theirs, not the game's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}
namespace {
// Keeps the GL libraries mapped once loaded, so that what they keep stays attributed to them in
// leak reports (frames of an unloaded library have no name to match).
void pinGlLibraries() {
  static const bool pinned = [] {
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
  }();
  (void)pinned;
}
}  // namespace
#else
namespace {
void pinGlLibraries() {}
}  // namespace
#endif

namespace desktop {

namespace {

// A missing or broken icon costs the window nothing but its picture.
void setIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  try {
    std::shared_ptr<const tl::UiTexture> icon = tl::loadUiTexture(file);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon->rgba.data()), icon->width,
                                                              icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      tl::log::warning(std::string("window icon ") + file + ": " + SDL_GetError());
      return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  } catch (const std::exception& e) {
    tl::log::warning(std::string("window icon: ") + e.what());
  }
}

}  // namespace

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

GlWindow::GlWindow(const WindowOptions& options) {
  pinGlLibraries();
  // A window the player can see: never one of SDL's invisible fallbacks when the display named
  // cannot be reached (SDL_VIDEODRIVER in the environment still chooses).
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    throw std::runtime_error(std::string("cannot open a window on display '") + (display ? display : "") +
                             "': " + SDL_GetError());
  }
  // Gamepads are welcome but not needed.
  gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  auto fail = [this](const char* what) {
    std::string message = std::string(what) + ": " + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(message);
  };
  if (!window_) fail("cannot open a window");
  setIcon(window_, options.iconFile);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) fail("cannot create an OpenGL 3.3 context");
  SDL_GL_MakeCurrent(window_, context_);
  // The player's vertical sync setting is applied with the others, on the first frame.
  SDL_GL_SetSwapInterval(0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // Labels are drawn at many sizes: a large outline font scales down cleanly. Without one, ImGui's
  // own small bitmap font (ASCII only).
  if (addUiFont(*io.Fonts)) {
    io.FontGlobalScale = 0.5f;  // the pause panel stays at a normal size
  } else {
    tl::log::warning("no UI font with Greek and Cyrillic letters was found (install fonts-dejavu-core)");
  }
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

GlWindow::~GlWindow() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::beginImGuiFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void GlWindow::endImGuiFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

std::vector<unsigned char> GlWindow::readPixels(int& w, int& h) const {
  drawableSize(w, h);
  std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom.
  std::vector<unsigned char> out(raw.size());
  size_t row = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y)
    std::copy(raw.begin() + static_cast<long>(row * (h - 1 - y)), raw.begin() + static_cast<long>(row * (h - y)),
              out.begin() + static_cast<long>(row * y));
  return out;
}

bool GlWindow::saveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  auto pixels = readPixels(w, h);
  return stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
}

}  // namespace desktop
