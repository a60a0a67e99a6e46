/*
 * Builds the bracketed text of a vector, formatting each component separately with the engine's
 * single-precision formatter.
 */
#include "helper_kit/save/SerializableVector3.h"

#include "engine/text/NumberFormat.h"

namespace helperkit {

std::string SerializableVector3::ToString() const {
  return "[" + engine::NumberFormat::FormatGSingle(x) + ", " + engine::NumberFormat::FormatGSingle(y) + ", " +
         engine::NumberFormat::FormatGSingle(z) + "]";
}

}  // namespace helperkit
