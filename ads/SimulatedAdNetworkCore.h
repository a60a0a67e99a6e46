#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdKind.h"
#include "ads/AdOutcome.h"
#include "ads/AdSimParameters.h"
#include "ads/SimulatedAdService.h"
#include "engine/core/Random.h"

namespace ads {

/// One simulated ad network's dice (fill, failures and early closes, from one seeded random
/// source per network, so a run's seed replays every path) and its way to the screen. Both
/// networks share one screen, a SimulatedAdService used only for its window and countdown (made
/// with MakeScreen): there is one screen, and the house cards take turns on it across networks.
/// A core advances the screen only while its own advertisement runs there. Main thread only.
class SimulatedAdNetworkCore {
 public:
  /// A screen whose advertisements run `interstitialSeconds` or `rewardedSeconds`; `presenter`
  /// may be null (advertisements then run unseen).
  static std::shared_ptr<SimulatedAdService> MakeScreen(std::unique_ptr<IAdPresenter> presenter,
                                                        float interstitialSeconds, float rewardedSeconds);

  SimulatedAdNetworkCore(std::shared_ptr<SimulatedAdService> screen, const AdSimParameters& parameters,
                         uint32_t seed);

  const AdSimParameters& Parameters() const { return m_parameters; }
  /// Real seconds one load takes.
  float Latency() const { return m_parameters.latency; }
  /// One load finds an advertisement.
  bool DrawFill();
  /// One show fails.
  bool DrawFailure();
  /// A failure carries a message (half of them do not).
  bool DrawMessage();
  /// Whether no advertisement is on the screen.
  bool IsScreenFree() const { return !m_screen->IsShowing(); }

  /// Puts an advertisement of `kind` on the screen; `onEnded` hears Completed (watched to the
  /// end, or an interstitial closed), ClosedEarly (a rewarded one closed before the end, by the
  /// player or by the simulated early close) or Failed (the screen was busy, at once).
  void Present(AdKind kind, const std::string& placement, std::function<void(AdOutcome)> onEnded);
  /// Advances the screen and a pending early close.
  void Update(float unscaledDeltaTime);

 private:
  AdSimParameters m_parameters;
  engine::Random m_random;
  std::shared_ptr<SimulatedAdService> m_screen;
  bool m_presenting = false;
  float m_earlyCloseLeft = -1.0f;
};

}  // namespace ads
