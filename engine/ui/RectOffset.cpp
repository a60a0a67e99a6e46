/*
 * Registers the four integer padding sides as named fields of a record.
 */
#include "engine/ui/RectOffset.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(RectOffset) {
  type.Field("left", &RectOffset::left);
  type.Field("right", &RectOffset::right);
  type.Field("top", &RectOffset::top);
  type.Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
