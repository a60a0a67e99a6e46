/*
 * Stores the picture as one flat array with pixel (x, y) at y * width + x, and keeps its length
 * equal to width times height. ReadPixels writes through SetPixel, so it shares that function's
 * bounds check. No function here moves the version on; that is left to Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The base class has already raised each side to at least 1, so the array is sized from Width()
// and Height(), not the arguments: a request for 0 x 5 gets 5 pixels.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), m_pixels(static_cast<size_t>(Width()) * static_cast<size_t>(Height())) {}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != m_pixels.size()) {
    Log::Warning("texture pixels do not match the texture's size");
    return;
  }
  m_pixels = pixels;
}

// Reads outside the picture take the nearest edge pixel, so x = -1 reads column 0, whereas
// SetPixel drops such writes.
Color32 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, Width() - 1);
  y = std::clamp(y, 0, Height() - 1);
  return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 colour) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    return;
  }
  m_pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)] = colour;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  // Floor rounds negative corners down, where a plain cast would round towards zero: -0.5 becomes
  // -1, not 0.
  int sx = static_cast<int>(std::floor(source.x));
  int sy = static_cast<int>(std::floor(source.y));
  int w = static_cast<int>(std::lround(source.width));
  int h = static_cast<int>(std::lround(source.height));
  if (w <= 0 || h <= 0) {
    return;
  }
  int sourceWidth = 0;
  int sourceHeight = 0;
  std::vector<Color32> pixels;
  RenderTexture::ReadActive(pixels, sourceWidth, sourceHeight);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int px = sx + x;
      int py = sy + y;
      if (px < 0 || py < 0 || px >= sourceWidth || py >= sourceHeight) {
        continue;
      }
      SetPixel(destX + x, destY + y,
               pixels[static_cast<size_t>(py) * static_cast<size_t>(sourceWidth) + static_cast<size_t>(px)]);
    }
  }
}

std::string Texture2D::EncodeToPNG() const {
  return PngCodec::Encode(m_pixels, Width(), Height());
}

}  // namespace engine
