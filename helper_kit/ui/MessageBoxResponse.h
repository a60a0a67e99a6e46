#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// A message-box answer, one bit per button. A response mask is the bitwise OR of the
/// responses whose buttons are shown.
enum class MessageBoxResponse : int32_t {
  OK = 1,
  Cancel = 2,
  Yes = 4,
  No = 8,
};
PF_ENUM(MessageBoxResponse, OK, Cancel, Yes, No)

}  // namespace helperkit
