/*
 * Stands in for a store's review service by queueing requests and launches and completing them
 * from Update. A request yields a numbered ticket, and a launch shows a window and completes once
 * that window is closing or gone. Errors preset for the next call travel with the queued entry.
 */
#include "game/ads/SimulatedReviewClient.h"

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/ads/UIReviewRequestWindow.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

SimulatedReviewClient::~SimulatedReviewClient() {
  // During shutdown the engine may already be gone, and the window is then left alone.
  if (engine::Engine::TryGet() == nullptr) {
    return;
  }
  if (UIReviewRequestWindow* window = m_window.Get()) {
    window->Close();
  }
}

void SimulatedReviewClient::RequestReviewFlow(RequestDone done) {
  // The preset error applies to one request and is reset right after. A failing request still uses
  // up a ticket number, though its callback receives a default ticket.
  PendingRequest request{std::move(done), m_nextRequestError, ReviewTicket{m_nextTicketId++}};
  m_nextRequestError = ReviewErrorCode::NoError;
  m_requests.push_back(std::move(request));
}

void SimulatedReviewClient::LaunchReviewFlow(const ReviewTicket& /*ticket*/, LaunchDone done) {
  PendingLaunch launch{std::move(done), m_nextLaunchError};
  m_nextLaunchError = ReviewErrorCode::NoError;
  m_launches.push_back(std::move(launch));
}

bool SimulatedReviewClient::OpenWindow() {
  helperkit::UIManager* manager = helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase);
  engine::Engine* running = engine::Engine::TryGet();
  // Each missing piece means no window, which the caller treats as a review finished without one.
  if (manager == nullptr || running == nullptr || running->Assets() == nullptr ||
      !running->Assets()->Exists(kWindowTemplate)) {
    return false;
  }
  std::shared_ptr<engine::Template> prefab = running->Assets()->Load<engine::Template>(kWindowTemplate);
  auto* window = dynamic_cast<UIReviewRequestWindow*>(
      manager->AddUIElement(prefab.get(), helperkit::UILifeTime::Permanent, true, kWindowLayer));
  if (window == nullptr) {
    return false;
  }
  m_window = window;
  return true;
}

void SimulatedReviewClient::Update() {
  // One step per frame: a launch asked for by a request's completion waits for the next Update.
  UpdateLaunch();
  // Taking the list out first lets a callback queue another request without disturbing this loop;
  // the new one waits for the next Update.
  std::vector<PendingRequest> requests = std::move(m_requests);
  m_requests.clear();
  for (PendingRequest& request : requests) {
    if (request.done) {
      request.done(request.error,
                   request.error == ReviewErrorCode::NoError ? request.ticket : ReviewTicket{});
    }
  }
}

void SimulatedReviewClient::UpdateLaunch() {
  if (m_launches.empty()) {
    return;
  }
  PendingLaunch& launch = m_launches.front();
  // A launch without an error opens its window on its first turn and stays at the front of the
  // queue. One with a preset error skips the window and completes right away, as does one whose
  // window cannot be opened.
  if (launch.error == ReviewErrorCode::NoError && !launch.windowOpened) {
    launch.windowOpened = true;
    if (OpenWindow()) {
      return;
    }
    engine::Log::Info("review flow shown without a window");
  } else if (launch.windowOpened && m_window.Get() != nullptr && !m_window->IsClosing()) {
    return;  // the player is still looking at it
  }
  // The entry is moved out before the erase, which would leave the reference dangling. The
  // callback comes last, so it finds the queue and window already cleared and may queue another
  // launch.
  PendingLaunch finished = std::move(launch);
  m_launches.erase(m_launches.begin());
  m_window.Reset();
  if (finished.done) {
    finished.done(finished.error);
  }
}

}  // namespace game
