#pragma once
// The GL textures of the UI pictures, uploaded the first time each file is drawn and kept until
// the window closes.
#include <epoxy/gl.h>
#include <imgui.h>

#include <map>
#include <string>

namespace tl {
struct UiTexture;
}

namespace desktop {

class UiTextures {
 public:
  UiTextures() = default;
  UiTextures(const UiTextures&) = delete;
  UiTextures& operator=(const UiTextures&) = delete;
  ~UiTextures();

  // The ImGui handle of the picture's texture (needs the window's GL context current).
  ImTextureID idOf(const tl::UiTexture& texture);
  size_t uploaded() const { return textures_.size(); }

 private:
  std::map<std::string, GLuint> textures_;
};

}  // namespace desktop
