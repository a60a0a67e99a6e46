#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"

namespace engine {

/// A picture for the UI and for icons, loaded from a PNG file under the content folder
/// ("sprites/coin.png"). For now it knows only where its file is and its size: the loader reads
/// the PNG header and nothing else. The renderer will later decode the pixels from
/// SourcePath() and upload them; until then nothing draws a sprite.
///
/// Immutable once loaded; shared by every field that refers to it (see Asset).
class Sprite final : public Asset {
 public:
  /// A sprite made in code (tests, tools): `sourcePath` is the file it stands for (may be empty),
  /// `width` and `height` in pixels.
  Sprite(std::string sourcePath, int width, int height);

  /// The full path of the PNG file the sprite was read from; empty for sprites made in code.
  const std::string& SourcePath() const { return m_sourcePath; }
  /// Size in pixels, both at least 1 for a loaded sprite.
  int Width() const { return m_width; }
  int Height() const { return m_height; }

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
};

}  // namespace engine
