#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ads/InAppReviewClient.h"
#include "game/ads/UIReviewRequestWindow.h"

namespace helperkit {
class UIManager;
}

namespace game {

/// The in-app review service simulated on the device, so a player sees when the game asks for a
/// review: a ticket is handed out on the next frame; launching opens the window
/// `content/ui/review_request` through the UI manager (layer 5, above the game's layers) and
/// completes when the player closes it. Without a UI manager or that template the flow is logged
/// ("review flow shown without a window") and completes on the next frame. A failure can be
/// planned for the next request or launch (tests, and runs that want to see the error path).
/// Main thread only; needs a running engine.
class SimulatedReviewClient : public InAppReviewClient {
 public:
  /// Path of the window template inside the content.
  static constexpr const char* kWindowTemplate = "ui/review_request";
  /// UI layer of the window: above every game layer, like the simulated advertisements.
  static constexpr int kWindowLayer = 5;

  ~SimulatedReviewClient() override;
  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewTicket& ticket, LaunchDone done) override;
  void Update() override;

  /// The next request (launch) completes with `error` instead of succeeding.
  void FailNextRequest(ReviewErrorCode error) { m_nextRequestError = error; }
  void FailNextLaunch(ReviewErrorCode error) { m_nextLaunchError = error; }
  /// The open review window, or null.
  UIReviewRequestWindow* Window() const { return m_window.Get(); }

 private:
  struct PendingRequest {
    RequestDone done;
    ReviewErrorCode error;
    ReviewTicket ticket;
  };
  struct PendingLaunch {
    LaunchDone done;
    ReviewErrorCode error;
    bool windowOpened = false;
  };
  bool OpenWindow();
  void UpdateLaunch();

  std::vector<PendingRequest> m_requests;
  std::vector<PendingLaunch> m_launches;
  engine::Ref<UIReviewRequestWindow> m_window;
  ReviewErrorCode m_nextRequestError = ReviewErrorCode::NoError;
  ReviewErrorCode m_nextLaunchError = ReviewErrorCode::NoError;
  int m_nextTicketId = 1;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
