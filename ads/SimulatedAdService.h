#pragma once

#include <memory>
#include <string>

#include "ads/IAdPresenter.h"
#include "ads/IAdService.h"

namespace ads {

/// The local stand-in for an advertising network. Each kind of advertisement "loads" for a
/// while (at start and again after each one shown); a shown one is a full-screen window from
/// the presenter with a countdown: an interstitial closes by itself after its seconds or on its
/// close button (both count as Completed), a rewarded one is Completed only when watched to the
/// end and ClosedEarly when closed before. One advertisement shows at a time; a second Show
/// while one runs, or one of a kind not loaded, fails at once. All times are real seconds fed
/// by Update. Main thread only.
class SimulatedAdService final : public IAdService {
 public:
  struct Timing {
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 10.0f;
    float loadSeconds = 1.0f;
  };

  /// `presenter` may be null: advertisements then run unseen (and cannot be closed early).
  SimulatedAdService(std::unique_ptr<IAdPresenter> presenter, Timing timing);
  ~SimulatedAdService() override;

  bool IsReady(AdKind kind) const override;
  void Show(AdKind kind, const std::string& placement, Completion onFinished) override;
  void Update(float unscaledDeltaTime) override;

  /// Closes the advertisement on the screen as the player's close button would (a simulated
  /// player who gives up); nothing when none is showing.
  void CloseEarly();
  /// Changes the timing; advertisements already loading or running keep theirs.
  void SetTiming(Timing timing) { m_timing = timing; }
  /// Real seconds an advertisement of `kind` runs.
  float TimingSeconds(AdKind kind) const {
    return kind == AdKind::Rewarded ? m_timing.rewardedSeconds : m_timing.interstitialSeconds;
  }
  /// Whether an advertisement is on the screen.
  bool IsShowing() const { return m_showing; }
  /// Real seconds left of the advertisement on the screen (0 when none).
  float SecondsLeft() const { return m_showing ? m_secondsLeft : 0.0f; }

 private:
  void Finish(AdOutcome outcome);
  void OnClosedByPlayer(unsigned showId);
  float& LoadLeft(AdKind kind) {
    return kind == AdKind::Rewarded ? m_rewardedLoadLeft : m_interstitialLoadLeft;
  }
  float LoadLeft(AdKind kind) const {
    return kind == AdKind::Rewarded ? m_rewardedLoadLeft : m_interstitialLoadLeft;
  }

  std::unique_ptr<IAdPresenter> m_presenter;
  Timing m_timing;
  float m_interstitialLoadLeft = 0.0f;
  float m_rewardedLoadLeft = 0.0f;
  bool m_showing = false;
  bool m_windowOpen = false;
  AdKind m_kind = AdKind::Interstitial;
  float m_secondsLeft = 0.0f;
  int m_shownSeconds = -1;
  unsigned m_showId = 0;
  Completion m_onFinished;
  bool m_warnedNoWindow = false;
};

}  // namespace ads
