/*
 * Uploads a decoded RGBA picture as a mipmapped GL texture and returns its GL name as an ImGui
 * handle. The cache key is the picture's file string alone, so a later picture with the same
 * string gets the first one's texture, whatever its pixels.
 */
#include "UiTextures.h"

#include <cstdint>

#include "platform/ui/UiTexture.h"

namespace desktop {

// Deletion acts on the current GL context, so this must run while that context still exists.
UiTextures::~UiTextures() {
  for (auto& [file, id] : textures_) glDeleteTextures(1, &id);
}

ImTextureID UiTextures::idOf(const tl::UiTexture& texture) {
  auto it = textures_.find(texture.file);
  if (it == textures_.end()) {
    // The caller's 2D binding is restored after the upload, leaving its later draws unaffected.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rgba.data());
    // Icons are drawn well below their size: mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    it = textures_.emplace(texture.file, id).first;
  }
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(it->second));
}

}  // namespace desktop
