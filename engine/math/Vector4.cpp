/*
 * Formats a Vector4 through the tuple helper Vector2 and Vector3 also use.
 */
#include "engine/math/Vector4.h"

#include "engine/math/MathFormat.h"

namespace engine {

std::string Vector4::ToString() const {
  return MathFormat::Tuple({x, y, z, w}, 2);
}

}  // namespace engine
