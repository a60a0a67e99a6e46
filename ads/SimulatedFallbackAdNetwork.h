#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ads/IFallbackAdNetwork.h"
#include "ads/SimulatedAdNetworkCore.h"

namespace ads {

/// The local stand-in for the fallback ad network: one advertisement per format and placement,
/// loaded ahead for the parameters' latency and found with the fill chance (an empty load is
/// tried again by the next Load). A ready advertisement expires after `kExpirySeconds`; showing
/// an expired one reports onExpired. A show fails with the failure chance (half of the failures
/// carry no message); otherwise it opens on the screen and reports the reward (a rewarded one
/// watched to the end) and the close. Main thread only.
class SimulatedFallbackAdNetwork final : public IFallbackAdNetwork {
 public:
  static constexpr const char* kName = "sim_fallback";
  /// Real seconds a ready advertisement stays usable.
  static constexpr float kExpirySeconds = 1800.0f;

  explicit SimulatedFallbackAdNetwork(std::unique_ptr<SimulatedAdNetworkCore> core);

  std::string Name() const override { return kName; }
  void Load(AdFormat format, const std::string& placement, const AdRequest& request) override;
  bool IsReady(AdFormat format, const std::string& placement) const override;
  void Show(AdFormat format, const std::string& placement, const std::string& userId,
            ShowListener listener) override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override { m_bannerShown = false; }
  bool IsBannerShown() const override { return m_bannerShown; }
  void Update(float unscaledDeltaTime) override;

  /// Loads asked for without advertising consent.
  int NonPersonalisedLoads() const { return m_nonPersonalisedLoads; }
  /// The player identifier of the last show.
  const std::string& LastUserId() const { return m_lastUserId; }

 private:
  enum class State { Empty, Loading, Ready };
  struct Slot {
    State state = State::Empty;
    float loadLeft = 0.0f;
    float readySeconds = 0.0f;
  };
  using Key = std::pair<AdFormat, std::string>;

  std::unique_ptr<SimulatedAdNetworkCore> m_core;
  std::map<Key, Slot> m_slots;
  bool m_bannerShown = false;
  int m_nonPersonalisedLoads = 0;
  std::string m_lastUserId;
};

}  // namespace ads
