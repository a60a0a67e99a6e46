#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace ads {

/// How one advertisement request through the ad adapter ended.
enum class AdResults : int32_t {
  /// Shown to the end: an interstitial closed, a rewarded advertisement earned its reward.
  Success = 0,
  /// Not used by the adapter; kept for the SDK's own timeouts.
  Timeout = 1,
  /// Shown but not to the end (a rewarded advertisement closed before its reward), or replaced
  /// by a newer request.
  Aborted = 2,
  /// Nothing could be shown.
  Fail = 3,
};
PF_ENUM(AdResults, Success, Timeout, Aborted, Fail)

}  // namespace ads
