#pragma once

#include <functional>
#include <string>

#include "ads/AdKind.h"
#include "ads/AdOutcome.h"

namespace ads {

/// An advertising service the publisher SDK routes its requests to: the local simulation in
/// play, a recording fake in tests, a network adapter later. The SDK keeps its own rules
/// (availability, interval, pause, exactly one result per request) above it, so a service only
/// loads, shows and reports.
class IAdService {
 public:
  /// Reports the end of one shown advertisement. May be called from any thread; the SDK moves
  /// the result onto the main thread.
  using Completion = std::function<void(AdOutcome outcome)>;

  virtual ~IAdService() = default;

  /// Whether an advertisement of `kind` is loaded and could be shown now.
  virtual bool IsReady(AdKind kind) const = 0;
  /// Shows one advertisement of `kind` for `placement` and calls `onFinished` once when it has
  /// ended (or at once with Failed when it cannot be shown). Main thread.
  virtual void Show(AdKind kind, const std::string& placement, Completion onFinished) = 0;
  /// Once per frame on the main thread, with the frame's real (unscaled) seconds: loading and
  /// the running advertisement's clock.
  virtual void Update(float unscaledDeltaTime) = 0;
  /// Whether the service raises the SDK's notifications (OnAdStart, OnAdStop, …) itself; the SDK
  /// raises them for services that do not.
  virtual bool RaisesNotifications() const { return false; }
};

}  // namespace ads
