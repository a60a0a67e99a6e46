#pragma once

#include <functional>
#include <string>

#include "ads/AdFormat.h"
#include "ads/AdPaidEvent.h"
#include "ads/AdRequest.h"

namespace ads {

/// The primary ad network's SDK as the ad adapter drives it: advertisement objects (banner
/// views, interstitials, rewarded advertisements) made and loaded by unit identifier, shown, and
/// destroyed, each reporting through its own listener. The network may report from any thread;
/// the adapter moves every report onto the main thread before it reacts.
class IPrimaryAdNetwork {
 public:
  /// The notifications of one advertisement object; any may be empty.
  struct Listener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onClosed;
    /// A rewarded advertisement was watched far enough to earn its reward (before onClosed).
    std::function<void()> onRewardEarned;
    /// The advertisement earned money (once per impression).
    std::function<void(const AdPaidEvent& paid)> onPaid;
  };

  virtual ~IPrimaryAdNetwork() = default;

  /// The network's name in revenue reports and notifications.
  virtual std::string Name() const = 0;
  /// Starts the SDK; `onInitialized` follows once (later, possibly on another thread).
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  /// Makes an advertisement object of `format` for `unitId` and starts loading it with
  /// `request`; returns its handle (never 0).
  virtual int Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                   Listener listener) = 0;
  /// Whether the object `ad` exists and has loaded.
  virtual bool IsLoaded(int ad) const = 0;
  /// Shows the loaded interstitial or rewarded object `ad` full screen.
  virtual void Show(int ad) = 0;
  /// Destroys the object `ad`: no notification of it follows. Unknown handles are ignored.
  virtual void Destroy(int ad) = 0;
  /// Once per frame on the main thread with the frame's real seconds.
  virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace ads
