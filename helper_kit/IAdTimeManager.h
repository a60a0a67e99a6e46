#pragma once

namespace helperkit {

/// The ad pacing as the application controller uses it: started once at boot with the
/// identifier of the rewarded-ad kind, and asked to show the store-review prompt when its rules
/// allow each time the player continues after a won level. Null() does nothing, for runs without
/// ad pacing. Main thread only.
class IAdTimeManager {
 public:
  virtual ~IAdTimeManager() = default;

  /// Starts the pacing; `rewardedAdId` names the rewarded-ad kind it counts.
  virtual void Create(int rewardedAdId) = 0;
  /// Shows the review prompt when the pacing rules allow it now; otherwise nothing.
  virtual void ShowReviewPromptIfAllowed() = 0;

  /// Pacing that ignores every call.
  static IAdTimeManager& Null();
};

}  // namespace helperkit
