#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// How a rewarded-advertisement button wants its owner's callbacks.
enum class RewardedAdButtonCreateType : int32_t {
  /// On click; on close with whether the advertisement was watched to the end.
  ClickedClosedWithResult = 0,
  /// On reward; on click; on close.
  RewardReceivedClickedClosed = 1,
};
PF_ENUM(RewardedAdButtonCreateType, ClickedClosedWithResult, RewardReceivedClickedClosed)

}  // namespace helperkit
