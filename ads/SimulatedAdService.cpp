/*
 * Runs one advertisement at a time as a countdown fed by Update, with an optional window that only
 * mirrors it. Show stores the completion and starts the countdown. The end comes from Update
 * reaching zero, from the window's close callback or from CloseEarly, and all three meet in
 * Finish. Finish frees the screen and restarts that kind's load before it calls the completion.
 * Loads move forward only while nothing is showing.
 */
#include "ads/SimulatedAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ads {

SimulatedAdService::SimulatedAdService(std::unique_ptr<IAdPresenter> presenter, Timing timing)
    : m_presenter(std::move(presenter)), m_timing(timing) {
  m_interstitialLoadLeft = std::max(0.0f, m_timing.loadSeconds);
  m_rewardedLoadLeft = m_interstitialLoadLeft;
}

// Closes the window but does not call a pending completion.
SimulatedAdService::~SimulatedAdService() {
  if (m_windowOpen && m_presenter) {
    m_presenter->Close();
  }
}

bool SimulatedAdService::IsReady(AdKind kind) const {
  return !m_showing && LoadLeft(kind) <= 0.0f;
}

void SimulatedAdService::Show(AdKind kind, const std::string& placement, Completion onFinished) {
  if (!IsReady(kind)) {
    if (onFinished) {
      onFinished(AdOutcome::Failed);
    }
    return;
  }
  m_showing = true;
  m_kind = kind;
  m_secondsLeft =
      std::max(0.0f, kind == AdKind::Rewarded ? m_timing.rewardedSeconds : m_timing.interstitialSeconds);
  m_shownSeconds = -1;
  m_onFinished = std::move(onFinished);
  // The window's callback carries the number of its own show, so OnClosedByPlayer can tell a press
  // on window 3 from one on window 4.
  const unsigned showId = ++m_showId;
  m_windowOpen = m_presenter != nullptr &&
                 m_presenter->Open(kind, placement, [this, showId] { OnClosedByPlayer(showId); });
  if (!m_windowOpen && !m_warnedNoWindow) {
    m_warnedNoWindow = true;
    engine::Log::Warning("advertisement window unavailable; the advertisement runs unseen");
  }
  if (m_windowOpen) {
    m_shownSeconds = static_cast<int>(std::ceil(m_secondsLeft));
    m_presenter->SetSecondsLeft(m_shownSeconds);
  }
}

void SimulatedAdService::Update(float unscaledDeltaTime) {
  const float dt = std::max(0.0f, unscaledDeltaTime);
  if (!m_showing) {
    m_interstitialLoadLeft = std::max(0.0f, m_interstitialLoadLeft - dt);
    m_rewardedLoadLeft = std::max(0.0f, m_rewardedLoadLeft - dt);
    return;
  }
  m_secondsLeft -= dt;
  if (m_secondsLeft <= 0.0f) {
    Finish(AdOutcome::Completed);
    return;
  }
  // Rounded up, so 4.2 seconds left reads 5 and the window is told only when the whole number
  // changes. It is at least 1 here, as zero has already gone to Finish.
  const int seconds = static_cast<int>(std::ceil(m_secondsLeft));
  if (m_windowOpen && seconds != m_shownSeconds) {
    m_shownSeconds = seconds;
    m_presenter->SetSecondsLeft(seconds);
  }
}

void SimulatedAdService::OnClosedByPlayer(unsigned showId) {
  // A late close from an earlier window (or a second press) must not end the next one.
  if (!m_showing || showId != m_showId) {
    return;
  }
  // UIAdWindow removes itself after reporting, so Finish must not close it as well.
  m_windowOpen = false;
  Finish(m_kind == AdKind::Rewarded ? AdOutcome::ClosedEarly : AdOutcome::Completed);
}

void SimulatedAdService::CloseEarly() {
  if (m_showing) {
    // Unlike the player's press, the window is still open: Finish closes it.
    Finish(m_kind == AdKind::Rewarded ? AdOutcome::ClosedEarly : AdOutcome::Completed);
  }
}

void SimulatedAdService::Finish(AdOutcome outcome) {
  m_showing = false;
  // Only the kind just shown loads again; the other keeps what it had left.
  LoadLeft(m_kind) = std::max(0.0f, m_timing.loadSeconds);
  if (m_windowOpen) {
    m_windowOpen = false;
    m_presenter->Close();
  }
  // Moved out first: the completion may show the next advertisement at once.
  Completion done = std::move(m_onFinished);
  m_onFinished = nullptr;
  if (done) {
    done(outcome);
  }
}

}  // namespace ads
