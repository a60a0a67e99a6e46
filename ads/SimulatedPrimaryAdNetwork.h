#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/IPrimaryAdNetwork.h"
#include "ads/SimulatedAdNetworkCore.h"

namespace ads {

/// The local stand-in for the primary ad network. Initialisation completes on the first Update.
/// A load takes the parameters' latency, then finds an advertisement with the fill chance
/// (otherwise "no fill"); a banner reports its paid event once it has loaded. A show fails with
/// the failure chance; otherwise the advertisement opens on the screen, reports its paid event
/// (12,500 micro-USD for an interstitial, 25,000 for a rewarded one, 2,000 for a banner), and when
/// it ends reports the reward (a rewarded one watched to the end) and the close. Each object is
/// shown once. Every notification comes from Update or from the call that caused it. Main thread
/// only.
class SimulatedPrimaryAdNetwork final : public IPrimaryAdNetwork {
 public:
  /// The network's name in reports.
  static constexpr const char* kName = "sim_primary";

  explicit SimulatedPrimaryAdNetwork(std::unique_ptr<SimulatedAdNetworkCore> core);

  std::string Name() const override { return kName; }
  void Initialize(std::function<void()> onInitialized) override;
  int Load(AdFormat format, const std::string& unitId, const AdRequest& request, Listener listener) override;
  bool IsLoaded(int ad) const override;
  void Show(int ad) override;
  void Destroy(int ad) override;
  void Update(float unscaledDeltaTime) override;

  /// Loads asked for without advertising consent.
  int NonPersonalisedLoads() const { return m_nonPersonalisedLoads; }
  /// Objects alive (not destroyed).
  size_t LiveObjects() const { return m_ads.size(); }

 private:
  enum class State { Loading, Loaded, Failed, Showing, Shown };
  struct Ad {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    Listener listener;
    State state = State::Loading;
    float loadLeft = 0.0f;
  };

  void FinishLoad(int id);
  void EndShow(int id, AdOutcome outcome);

  std::unique_ptr<SimulatedAdNetworkCore> m_core;
  std::map<int, Ad> m_ads;
  int m_nextId = 1;
  std::function<void()> m_onInitialized;
  int m_nonPersonalisedLoads = 0;
};

}  // namespace ads
