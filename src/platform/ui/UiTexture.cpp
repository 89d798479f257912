/*
 * Reads a PNG file whole into memory, checks it and decodes it to RGBA, and keeps the result by
 * file name so that later requests share one picture. The checks run from cheap to costly:
 * signature, file size, header, then the full decode.
 */
#include "platform/ui/UiTexture.h"

#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Error.h"

namespace tl {

std::shared_ptr<const UiTexture> loadUiTexture(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EngineError(file + ": cannot open the image");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // stb_image reads other formats too, so without this test a JPEG renamed to .png would load.
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0)
    throw EngineError(file + ": not a PNG image");
  // stb_image takes the length as an int; a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw EngineError(file + ": the image file is too large");
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size is read from the header first, so an oversized picture is refused before it is decoded.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
    throw EngineError(file + ": the PNG does not decode (" + stbi_failure_reason() + ")");
  if (w <= 0 || h <= 0 || w > kMaxUiTextureSide || h > kMaxUiTextureSide)
    throw EngineError(file + ": the image is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; UI images are at most " + std::to_string(kMaxUiTextureSide) + " on a side");
  // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
  // count.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels) throw EngineError(file + ": the PNG does not decode (" + stbi_failure_reason() + ")");
  auto texture = std::make_shared<UiTexture>();
  texture->file = file;
  texture->width = w;
  texture->height = h;
  // At the largest size, 2048 x 2048, this copies 16,777,216 bytes.
  texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return texture;
}

std::shared_ptr<const UiTexture> UiTextureCache::texture(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  // A throw here leaves the map unchanged, so a failed file is read again on the next request.
  auto loaded = loadUiTexture(file);
  textures_.emplace(file, loaded);
  return loaded;
}

}  // namespace tl
