/*
 * Copies each pixel's channels in one fixed order both ways, so packing and unpacking give back
 * the same pixels.
 */
#include "helper_kit/save/ColorSerialization.h"

namespace helperkit {

std::vector<std::uint8_t> ColorSerialization::ToSerializable(std::span<const engine::Color32> pixels) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels.size() * 4);
  for (const engine::Color32& pixel : pixels) {
    bytes.push_back(pixel.r);
    bytes.push_back(pixel.g);
    bytes.push_back(pixel.b);
    bytes.push_back(pixel.a);
  }
  return bytes;
}

std::vector<engine::Color32> ColorSerialization::ToColor32Array(std::span<const std::uint8_t> bytes) {
  std::vector<engine::Color32> pixels;
  pixels.reserve(bytes.size() / 4);
  // Testing i + 4 keeps all four reads inside the span: 10 bytes give pixels from offsets 0 and 4.
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    pixels.emplace_back(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]);
  }
  return pixels;
}

}  // namespace helperkit
