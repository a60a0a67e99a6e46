#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace ads {

/// The two kinds of full-screen advertisement the SDK shows.
enum class AdKind : int32_t {
  /// Shown between moments of play; no reward.
  Interstitial = 0,
  /// Watched for a reward.
  Rewarded = 1,
};
PF_ENUM(AdKind, Interstitial, Rewarded)

}  // namespace ads
