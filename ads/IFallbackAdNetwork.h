#pragma once

#include <functional>
#include <string>

#include "ads/AdFormat.h"
#include "ads/AdRequest.h"

namespace ads {

/// The fallback ad network's SDK: placement-based advertisements that are loaded ahead, asked
/// whether they are ready, and shown with a set of reactions; and a banner shown or hidden by
/// placement. Its reactions run directly on the main thread.
class IFallbackAdNetwork {
 public:
  /// The reactions of one show; any may be empty.
  struct ShowListener {
    std::function<void()> onShown;
    std::function<void()> onClosed;
    /// A rewarded advertisement earned its reward (before onClosed).
    std::function<void()> onReward;
    /// The show failed; `message` may be empty.
    std::function<void(const std::string& message)> onError;
    /// The loaded advertisement expired before it could be shown; nothing was shown.
    std::function<void()> onExpired;
  };

  virtual ~IFallbackAdNetwork() = default;

  /// The network's name in notifications.
  virtual std::string Name() const = 0;
  /// Starts loading an advertisement of `format` for `placement` unless one is loading or ready.
  virtual void Load(AdFormat format, const std::string& placement, const AdRequest& request) = 0;
  /// Whether an advertisement of `format` is ready for `placement`.
  virtual bool IsReady(AdFormat format, const std::string& placement) const = 0;
  /// Shows the ready interstitial or rewarded advertisement of `placement` for the player
  /// `userId`; the listener hears how it went (onError at once when none is ready).
  virtual void Show(AdFormat format, const std::string& placement, const std::string& userId,
                    ShowListener listener) = 0;
  /// Shows the loaded banner of `placement` (nothing when none is loaded).
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  /// Whether a banner is on the screen.
  virtual bool IsBannerShown() const = 0;
  /// Once per frame on the main thread with the frame's real seconds.
  virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace ads
