#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

/// Reads and writes PNG pictures as 32-bit RGBA pixels, rows from the bottom up (the order
/// textures keep). Any thread.
class PngCodec {
 public:
  /// Decodes a whole PNG file held in `bytes` (any colour type, converted to RGBA). False with a
  /// short reason for anything that is not a readable PNG.
  static bool Decode(std::string_view bytes, std::vector<Color32>& pixels, int& width, int& height,
                     std::string& error);
  /// Encodes the pixels (`width` x `height`, bottom row first) as a PNG file; empty on failure.
  static std::string Encode(const std::vector<Color32>& pixels, int width, int height);
  /// Encodes and writes atomically to `path`; false with a reason on failure.
  static bool WriteFile(const std::string& path, const std::vector<Color32>& pixels, int width, int height,
                        std::string& error);
};

}  // namespace engine
