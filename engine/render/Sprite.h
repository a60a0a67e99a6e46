#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A picture for the UI, for icons and for material textures, loaded from a PNG file under the
/// content folder ("sprites/coin.png"). Loading reads only the PNG header (headless runs never
/// decode pictures); the pixels are decoded on the first GetTexture(), which the renderer calls.
///
/// Immutable once loaded, apart from the border; shared by every field that refers to it.
class Sprite final : public Asset {
 public:
  /// A sprite made in code (tests, tools): `sourcePath` is the file it stands for (may be empty),
  /// `width` and `height` in pixels.
  Sprite(std::string sourcePath, int width, int height);
  /// A sprite over a picture made in code (tests, render-texture snapshots).
  explicit Sprite(std::shared_ptr<Texture2D> texture);

  /// The full path of the PNG file the sprite was read from; empty for sprites made in code.
  const std::string& SourcePath() const { return m_sourcePath; }
  /// Size in pixels, both at least 1 for a loaded sprite.
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  /// The decoded picture, decoding the file on first use; a picture that cannot be read logs
  /// a warning once and gives a 1 x 1 white texture, so a broken file draws as a flat colour.
  const std::shared_ptr<Texture2D>& GetTexture() const;
  /// Edges kept unstretched by sliced images, in pixels: left, bottom, right, top.
  const Vector4& GetBorder() const { return m_border; }
  void SetBorder(const Vector4& border) { m_border = border; }

  /// Reads width and height (pixels) from the first bytes of a PNG file: the 8-byte signature,
  /// then the IHDR chunk, whose data starts at byte 16 with the width and height as big-endian
  /// 32-bit numbers. False with a short reason when the bytes are not such a header or a size is
  /// 0 or above 2^31 - 1.
  static bool ReadPngSize(std::string_view header, int& width, int& height, std::string& error);

  /// Number of leading bytes of a file ReadPngSize needs.
  static constexpr size_t kPngHeaderBytes = 24;

 private:
  std::string m_sourcePath;
  int m_width = 0;
  int m_height = 0;
  Vector4 m_border;
  mutable std::shared_ptr<Texture2D> m_texture;
};

}  // namespace engine
