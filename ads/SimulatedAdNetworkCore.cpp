#include "ads/SimulatedAdNetworkCore.h"

#include <algorithm>

namespace ads {

std::shared_ptr<SimulatedAdService> SimulatedAdNetworkCore::MakeScreen(
    std::unique_ptr<IAdPresenter> presenter, float interstitialSeconds, float rewardedSeconds) {
  // The networks keep their own loading; the screen is ready whenever it is free.
  return std::make_shared<SimulatedAdService>(
      std::move(presenter), SimulatedAdService::Timing{interstitialSeconds, rewardedSeconds, 0.0f});
}

SimulatedAdNetworkCore::SimulatedAdNetworkCore(std::shared_ptr<SimulatedAdService> screen,
                                               const AdSimParameters& parameters, uint32_t seed)
    : m_parameters(parameters), m_random(seed), m_screen(std::move(screen)) {}

namespace {
// A draw with chance `chance`; the certain ends take no draw, so 0 and 1 hold exactly.
bool SimulatedAdDraw(engine::Random& random, float chance) {
  if (chance <= 0.0f) {
    return false;
  }
  return chance >= 1.0f || random.Value() < chance;
}
}  // namespace

bool SimulatedAdNetworkCore::DrawFill() {
  return SimulatedAdDraw(m_random, m_parameters.fill);
}

bool SimulatedAdNetworkCore::DrawFailure() {
  return SimulatedAdDraw(m_random, m_parameters.fail);
}

bool SimulatedAdNetworkCore::DrawMessage() {
  return m_random.Value() < 0.5f;
}

void SimulatedAdNetworkCore::Present(AdKind kind, const std::string& placement,
                                     std::function<void(AdOutcome)> onEnded) {
  if (!IsScreenFree()) {
    onEnded(AdOutcome::Failed);
    return;
  }
  m_earlyCloseLeft = -1.0f;
  if (SimulatedAdDraw(m_random, m_parameters.earlyClose)) {
    // Somewhere inside the advertisement's run, never at its very end.
    m_earlyCloseLeft = std::max(0.0f, m_screen->TimingSeconds(kind) * m_random.Range(0.05f, 0.9f));
  }
  m_presenting = true;
  m_screen->Show(kind, placement, [this, onEnded = std::move(onEnded)](AdOutcome outcome) {
    m_presenting = false;
    m_earlyCloseLeft = -1.0f;
    onEnded(outcome);
  });
}

void SimulatedAdNetworkCore::Update(float unscaledDeltaTime) {
  if (!m_presenting) {
    return;
  }
  m_screen->Update(unscaledDeltaTime);
  if (m_presenting && m_earlyCloseLeft >= 0.0f) {
    m_earlyCloseLeft -= std::max(0.0f, unscaledDeltaTime);
    if (m_earlyCloseLeft < 0.0f) {
      m_screen->CloseEarly();
    }
  }
}

}  // namespace ads
