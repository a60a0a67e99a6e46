#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace ads {

/// How one shown advertisement ended, as an ad service reports it.
enum class AdOutcome : int32_t {
  /// Watched to the end (a rewarded advertisement earns its reward).
  Completed = 0,
  /// The player closed it before the end (a rewarded advertisement earns nothing).
  ClosedEarly = 1,
  /// It could not be shown at all.
  Failed = 2,
};
PF_ENUM(AdOutcome, Completed, ClosedEarly, Failed)

}  // namespace ads
