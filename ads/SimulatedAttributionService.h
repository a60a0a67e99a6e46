#pragma once

#include <vector>

#include "ads/IAttributionService.h"

namespace ads {

/// The local stand-in for the attribution SDK: it logs each report as an info line
/// ("attribution: interstitial impression 0.0125 USD at inter_level_complete") and keeps them, so
/// tests and soaks can count what was reported. Nothing leaves the machine. Main thread only.
class SimulatedAttributionService final : public IAttributionService {
 public:
  void TrackAdImpression(const AttributionAdImpression& impression) override;
  void TrackEvent(const AttributionEvent& event) override;

  const std::vector<AttributionAdImpression>& Impressions() const { return m_impressions; }
  const std::vector<AttributionEvent>& Events() const { return m_events; }

 private:
  std::vector<AttributionAdImpression> m_impressions;
  std::vector<AttributionEvent> m_events;
};

}  // namespace ads
