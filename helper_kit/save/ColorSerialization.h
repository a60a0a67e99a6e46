#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"

namespace helperkit {

/// Packs pixels of four 8-bit channels into bytes and back, for storing images in save data.
class ColorSerialization {
 public:
  /// Four bytes per pixel: pixel i fills bytes 4i to 4i+3 with its red, green, blue and alpha.
  static std::vector<std::uint8_t> ToSerializable(std::span<const engine::Color32> pixels);
  /// One pixel per whole four bytes (red, green, blue, alpha); one to three trailing bytes are ignored.
  static std::vector<engine::Color32> ToColor32Array(std::span<const std::uint8_t> bytes);
};

}  // namespace helperkit
