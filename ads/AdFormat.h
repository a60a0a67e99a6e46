#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace ads {

/// The three formats an ad network serves.
enum class AdFormat : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
PF_ENUM(AdFormat, Banner, Interstitial, Rewarded)

}  // namespace ads
