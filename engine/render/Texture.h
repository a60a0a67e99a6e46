#pragma once

#include <cstdint>

#include "engine/content/Asset.h"

namespace engine {

/// Base of every picture the renderer can sample: pictures in memory (Texture2D) and render
/// targets (RenderTexture). Sizes are pixels. Textures made in code are owned by their
/// shared pointers; main thread only.
class Texture : public Asset {
 public:
  Texture(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  /// A number that moves on whenever the pixels change, so backends know to upload again.
  uint32_t Version() const { return m_version; }

 protected:
  void SetSize(int width, int height);
  void BumpVersion() { ++m_version; }

 private:
  int m_width = 1;
  int m_height = 1;
  uint32_t m_version = 1;
};

}  // namespace engine
