#pragma once

#include <string>

#include "ads/AdFormat.h"

namespace ads {

/// One advertisement impression with its revenue, as the attribution SDK takes it.
struct AttributionAdImpression {
  AdFormat format = AdFormat::Interstitial;
  std::string sdkName;
  std::string networkName;
  std::string placement;
  /// In `currency` units.
  float revenue = 0.0f;
  std::string currency;
};

/// A custom attribution event with a value counted in units and one dimension.
struct AttributionEvent {
  std::string name;
  float value = 0.0f;
  std::string unit;
  std::string firstDimension;
};

/// The attribution SDK: receives advertising revenue. Main thread only.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void TrackAdImpression(const AttributionAdImpression& impression) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace ads
