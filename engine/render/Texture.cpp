/*
 * Keeps both sides of a texture at 1 or more and counts each resize as a new version.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height) {
  SetSize(width, height);
}

void Texture::SetSize(int width, int height) {
  m_width = std::max(1, width);
  m_height = std::max(1, height);
  ++m_version;
}

}  // namespace engine
