#pragma once

#include <string_view>

namespace helperkit {

/// The `unlockSource` strings the game passes with an unlock; they travel unchanged to analytics.
/// The keep-skin offer passes its advertisement button's placement name instead.
class SkinUnlockSources {
 public:
  SkinUnlockSources() = delete;

  /// Coin purchase in the skin shop.
  static constexpr std::string_view kSkinSelectionBuy = "skin_selection_buy";
  /// The shop's advertisement button for the selected skin.
  static constexpr std::string_view kRvSkinUnlockSelected = "rv_skin_unlock_selected";
  /// An element's advertisement button reaching the needed count.
  static constexpr std::string_view kRvSkinSelectionWatchCount = "rv_skin_selection_watch_count";
  /// Random unlock, with coins or by advertisement.
  static constexpr std::string_view kSkinSelectionUnlockRandom = "skin_selection_unlock_random";
  /// Outside-link reward.
  static constexpr std::string_view kUnlockSkinViaFollowLink = "unlock_skin_via_follow_link";
  /// The daily-reward calendar.
  static constexpr std::string_view kDailyReward = "daily_reward";
  /// The premium skin granted to every player at start.
  static constexpr std::string_view kPremiumGrant = "premium_grant";
};

}  // namespace helperkit
