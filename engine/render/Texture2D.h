#pragma once

#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// A 32-bit RGBA picture held in memory, rows from the bottom up (pixel (0, 0) is the
/// bottom-left one). Changes to the pixels reach the renderer after Apply(). Main thread only.
class Texture2D final : public Texture {
 public:
  /// A transparent black picture of `width` x `height` pixels (each at least 1).
  Texture2D(int width, int height);

  /// Every pixel, row by row from the bottom; Width() * Height() entries.
  const std::vector<Color32>& GetPixels32() const { return m_pixels; }
  /// Replaces every pixel; a list of the wrong length is refused with a warning.
  void SetPixels32(const std::vector<Color32>& pixels);
  Color32 GetPixel(int x, int y) const;
  /// Out-of-range pixels are ignored.
  void SetPixel(int x, int y, Color32 colour);
  /// Hands the changed pixels to the renderer.
  void Apply() { BumpVersion(); }

  /// Copies the pixels of `source` (in the active render texture, or the screen when none is
  /// active) into this picture with its bottom-left corner at (destX, destY). Parts outside
  /// either picture are skipped. Needs an engine.
  void ReadPixels(const Rect& source, int destX, int destY);

  /// The picture as a PNG file in memory; empty when encoding fails.
  std::string EncodeToPNG() const;

 private:
  std::vector<Color32> m_pixels;
};

}  // namespace engine
