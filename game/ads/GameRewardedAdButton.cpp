/*
 * Runs a rewarded advertisement from a UI button and passes its outcome to the owner's callbacks
 * and to analytics. Create wires the button, and Update then recomputes every frame whether it can
 * be pressed. A click packs the callbacks and names into a Request, which serves both as the mark
 * that an advertisement is running and as the identity its result is matched against. The result
 * passes through OnRVClosed to Finish, which ends the request once.
 */
#include "game/ads/GameRewardedAdButton.h"

#include <utility>

#include "ads/VantrelSDK.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdTimeManager.h"
#include "helper_kit/FoundOnce.h"

namespace game {

engine::Signal<std::string_view, const std::string&, const std::string&>
    GameRewardedAdButton::OnAnalyticsEvent;

PF_DEFINE_COMPONENT(GameRewardedAdButton) {
  type.Field("m_rewardedTypeName", &GameRewardedAdButton::m_rewardedTypeName);
  type.Field("m_placementName", &GameRewardedAdButton::m_placementName);
}

helperkit::RewardedAdButtonCreateType GameRewardedAdButton::GetCreateType() const {
  return helperkit::RewardedAdButtonCreateType::RewardReceivedClickedClosed;
}

void GameRewardedAdButton::Create(std::function<void()> /*onClicked*/,
                                  std::function<void(bool)> /*onClosed*/) {
  engine::Log::Error("RV Button: wrong create() function used!");
}

void GameRewardedAdButton::Create(std::function<void()> onReceivedReward, std::function<void()> onClicked,
                                  std::function<void()> onClosed) {
  // Wiring twice would subscribe a second click handler, so the first set of callbacks stays.
  if (m_isCreated) {
    engine::Log::Error("RV Button '" + GetGameObject().GetName() + "' already created!");
    return;
  }
  m_isCreated = true;
  m_button = GetComponent<engine::Button>();
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
  m_onReceivedReward = std::move(onReceivedReward);
  m_onClicked = std::move(onClicked);
  m_onClosed = std::move(onClosed);
  // This overrides a permission given through SetInteractable before Create; an owner that wants
  // the button disabled has to say so afterwards.
  m_interactable = true;
  Refresh();
}

void GameRewardedAdButton::SetInteractable(bool interactable) {
  m_interactable = interactable;
  Refresh();
}

void GameRewardedAdButton::Refresh() {
  engine::Button* button = m_button.Get();
  if (!m_isCreated || button == nullptr) {
    return;
  }
  const AdTimeManager* pacing = helperkit::FoundOnce(m_adPacing, &AdTimeManager::Instance);
  const bool allowed = pacing != nullptr && pacing->IsAllowedToShowRewardedAd();
  // All three conditions are polled because pacing gaps, network state and SDK readiness change
  // without notifying the button. With no pacing manager the button stays disabled.
  button->SetInteractable(m_interactable && allowed &&
                          ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
}

void GameRewardedAdButton::Update() {
  Refresh();
}

void GameRewardedAdButton::OnClicked() {
  // The interactable state dates from the last Refresh, and OnClicked is public, so readiness is
  // checked again here.
  if (IsWaitingOnAd() || !ads::VantrelSDK::Monetization::IsRewardedVideoAvailable()) {
    return;
  }
  // The request copies callbacks and names, so changing the button's public names while the
  // advertisement runs does not alter what gets reported for it.
  auto request = std::make_shared<Request>();
  request->onReceivedReward = m_onReceivedReward;
  request->onClosed = m_onClosed;
  request->rewardedTypeName = m_rewardedTypeName;
  request->placementName = m_placementName;
  // Set before the owner's callback, so IsWaitingOnAd is already true there and a nested click is
  // ignored.
  m_request = request;
  // The owner's click runs first, so its state is set before any result can arrive.
  if (m_onClicked) {
    m_onClicked();
  }
  engine::Ref<GameRewardedAdButton> self(this);
  ads::VantrelSDK::Monetization::ShowRewardedVideo(m_placementName, [self, request](bool success) {
    // A result for a button that went away while the advertisement ran is dropped: its owner
    // (usually the window the button sat in) has gone with it.
    GameRewardedAdButton* button = self.Get();
    // Comparing pointers also drops a late or repeated result of an earlier request when a newer
    // one is already running.
    if (button != nullptr && button->m_request == request) {
      button->OnRVClosed(success);
    }
  });
  Report("rv_clicked", *request);
}

void GameRewardedAdButton::OnRVClosed(bool success) {
  if (!m_request) {
    return;
  }
  // The button gives up the request before the callbacks run, so an owner may start the next
  // advertisement from its close callback. The local pointer keeps this one alive until Finish
  // returns.
  std::shared_ptr<Request> request = std::move(m_request);
  m_request.reset();
  Finish(*request, success);
}

void GameRewardedAdButton::Finish(Request& request, bool success) {
  // Whatever the number of results, reward and close are delivered at most once per request.
  if (request.ended) {
    return;
  }
  request.ended = true;
  // On success the order is reward callback, rv_reward, close callback, rv_closed; on failure only
  // the last two happen. Only the request is used here, not the button, which a callback may take
  // down with its window.
  if (success) {
    if (request.onReceivedReward) {
      request.onReceivedReward();
    }
    Report("rv_reward", request);
  }
  if (request.onClosed) {
    request.onClosed();
  }
  Report("rv_closed", request);
}

void GameRewardedAdButton::Report(std::string_view eventName, const Request& request) {
  engine::Log::Info(std::string(eventName) + ": " + request.rewardedTypeName + " at " +
                    request.placementName);
  OnAnalyticsEvent.Invoke(eventName, request.rewardedTypeName, request.placementName);
}

}  // namespace game
