/*
 * Narrows float colours to bytes and formats byte colours as text.
 */
#include "engine/math/Color32.h"

#include "engine/math/MathFormat.h"

namespace engine {

namespace {

// Clamping first keeps the cast within 0 to 255; 0.5 becomes 127.5 and rounds to 128, and NaN ends
// as 0.
std::uint8_t Color32FromChannel(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32::Color32(Color c)
    : r(Color32FromChannel(c.r)),
      g(Color32FromChannel(c.g)),
      b(Color32FromChannel(c.b)),
      a(Color32FromChannel(c.a)) {}

std::string Color32::ToString() const {
  return "RGBA" +
         MathFormat::Tuple(
             {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)}, 0);
}

}  // namespace engine
