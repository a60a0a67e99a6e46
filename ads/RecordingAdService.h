#pragma once

#include <string>
#include <vector>

#include "ads/IAdService.h"

namespace ads {

/// A test fake: it records every Show and ends advertisements only when the test says so.
/// Readiness is set by the test (both kinds ready at first).
class RecordingAdService final : public IAdService {
 public:
  struct Request {
    AdKind kind;
    std::string placement;
    Completion onFinished;
  };

  bool IsReady(AdKind kind) const override {
    return kind == AdKind::Rewarded ? m_rewardedReady : m_interstitialReady;
  }
  void Show(AdKind kind, const std::string& placement, Completion onFinished) override {
    m_requests.push_back(Request{kind, placement, std::move(onFinished)});
  }
  void Update(float unscaledDeltaTime) override { m_updatedSeconds += unscaledDeltaTime; }

  void SetReady(AdKind kind, bool ready) {
    (kind == AdKind::Rewarded ? m_rewardedReady : m_interstitialReady) = ready;
  }
  const std::vector<Request>& Requests() const { return m_requests; }
  /// Reports the end of request `index` (as often as the test likes, to test the SDK's guard).
  void Finish(size_t index, AdOutcome outcome) {
    if (index < m_requests.size() && m_requests[index].onFinished) {
      m_requests[index].onFinished(outcome);
    }
  }
  float UpdatedSeconds() const { return m_updatedSeconds; }

 private:
  std::vector<Request> m_requests;
  bool m_interstitialReady = true;
  bool m_rewardedReady = true;
  float m_updatedSeconds = 0.0f;
};

}  // namespace ads
