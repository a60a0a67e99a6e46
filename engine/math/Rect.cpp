/*
 * Formats a rectangle as text at two decimals, so rectangles that operator== tells apart can print
 * alike.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathFormat.h"

namespace engine {

std::string Rect::ToString() const {
  return "(x:" + MathFormat::Fixed(x, 2) + ", y:" + MathFormat::Fixed(y, 2) +
         ", width:" + MathFormat::Fixed(width, 2) + ", height:" + MathFormat::Fixed(height, 2) + ")";
}

}  // namespace engine
