#pragma once
// Pictures for UI images: PNG files under the content folder, decoded once to 8-bit RGBA and
// shared by every image that names them. The window uploads them when it first draws them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace tl {

struct UiTexture {
  std::string file;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // rows top to bottom, four bytes a pixel
};

// The largest side a UI picture may have, in pixels.
constexpr int kMaxUiTextureSide = 2048;

// Decodes the PNG at `file`; throws EngineError naming the file when it is missing, is not a
// PNG, does not decode or is larger than kMaxUiTextureSide.
std::shared_ptr<const UiTexture> loadUiTexture(const std::string& file);

// Each file decoded once per engine.
class UiTextureCache final : public EngineModule {
 public:
  explicit UiTextureCache(Engine&) {}
  std::shared_ptr<const UiTexture> texture(const std::string& file);

 private:
  std::map<std::string, std::shared_ptr<const UiTexture>> textures_;
};

}  // namespace tl
