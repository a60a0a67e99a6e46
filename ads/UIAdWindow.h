#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdHouseCardTable.h"
#include "ads/AdKind.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIWindow.h"

namespace ads {

/// The full-screen window of a simulated advertisement: a title, one of the game's house cards
/// (picture, name, line), a countdown and a close button. The placement and other identifiers
/// stay off the screen (the SDK's log names them). Pressing close (or the window going away by
/// other means) reports once to the simulation and removes the window through the UI manager.
/// Main thread only.
class UIAdWindow : public helperkit::UIWindow {
  PF_COMPONENT(UIAdWindow, helperkit::UIWindow)

 public:
  /// Shows an advertisement of `kind` with the house card for the `number`-th advertisement of
  /// the run (AdHouseCardTable::CardFor); `onClosedByPlayer` is called at most once.
  void Show(AdKind kind, unsigned number, std::function<void()> onClosedByPlayer);
  /// "Closes in 3" for an interstitial, "Reward in 3" for a rewarded advertisement; an empty
  /// text at 0.
  void SetSecondsLeft(int seconds);
  /// Closes the window without reporting (the simulation ended the advertisement itself).
  void CloseQuietly();
  /// The close button's action.
  void OnClickedClose();

  AdKind GetKind() const { return m_kind; }
  /// The card on the screen, or null.
  const AdHouseCard* GetCard() const { return m_card; }

  /// Authored: the title.
  engine::Ref<engine::Text> m_titleText;
  /// Authored: the house cards to take turns with.
  std::shared_ptr<AdHouseCardTable> m_houseCards;
  /// Authored: the card's picture, name and line.
  engine::Ref<engine::Image> m_cardPicture;
  engine::Ref<engine::Text> m_cardName;
  engine::Ref<engine::Text> m_cardLine;
  /// Authored: the countdown.
  engine::Ref<engine::Text> m_countdownText;
  /// Authored: closes the advertisement.
  engine::Ref<engine::Button> m_closeButton;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCard(const AdHouseCard* card);
  void Report();

  AdKind m_kind = AdKind::Interstitial;
  const AdHouseCard* m_card = nullptr;
  std::function<void()> m_onClosedByPlayer;
};

}  // namespace ads
