/*
 * Converts colours between RGB and hue, saturation and value, and formats them as text. Both
 * conversions split the hue circle into six sectors: RGBToHSV finds the position from the largest
 * channel, and HSVToRGB turns it back into a channel order.
 */
#include "engine/math/Color.h"

#include "engine/math/MathFormat.h"

namespace engine {

std::string Color::ToString() const {
  return "RGBA" + MathFormat::Tuple({r, g, b, a}, 3);
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
  const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  const float range = max - min;
  v = max;
  // Black has no largest channel to divide by, so its saturation is set to 0.
  s = max > 0.0f ? range / max : 0.0f;
  if (range <= 0.0f) {
    h = 0.0f;
    return;
  }
  // Position on the hue hexagon in sixths, measured from the sector of the largest channel.
  float sixths = 0.0f;
  // On a tie either branch agrees: yellow (1, 1, 0) gives 1 here and -1 + 2 = 1 below.
  if (max == rgb.r) {
    sixths = (rgb.g - rgb.b) / range;
  } else if (max == rgb.g) {
    sixths = (rgb.b - rgb.r) / range + 2.0f;
  } else {
    sixths = (rgb.r - rgb.g) / range + 4.0f;
  }
  // Reds leaning to blue are negative: (1, 0, 0.5) gives -0.5 sixths, which wraps to 11/12.
  h = Mathf::Repeat(sixths / 6.0f, 1.0f);
  // Repeat can round a tiny negative hue up to exactly 1.
  if (h >= 1.0f) {
    h = 0.0f;
  }
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  // This can reach 6 through rounding; the % 6 below then selects sector 0.
  const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
  const float whole = std::floor(sixths);
  // FloorToInt saturates, so even a NaN hue picks a sector without undefined behaviour.
  const int sector = Mathf::FloorToInt(whole) % 6;
  const float fraction = sixths - whole;
  const float low = v * (1.0f - s);
  // Hue 0.25 with s = v = 1 is sector 1, fraction 0.5, giving (0.5, 1, 0).
  const float falling = v * (1.0f - s * fraction);
  const float rising = v * (1.0f - s * (1.0f - fraction));
  Color result;
  switch (sector) {
    case 0:
      result = Color(v, rising, low);
      break;
    case 1:
      result = Color(falling, v, low);
      break;
    case 2:
      result = Color(low, v, rising);
      break;
    case 3:
      result = Color(low, falling, v);
      break;
    case 4:
      result = Color(rising, low, v);
      break;
    default:
      result = Color(v, low, falling);
      break;
  }
  if (!hdr) {
    result = Color(Mathf::Clamp01(result.r), Mathf::Clamp01(result.g), Mathf::Clamp01(result.b));
  }
  return result;
}

}  // namespace engine
