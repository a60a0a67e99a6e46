#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/GameRewardedAdButton.h"
#include "helper_kit/Timer.h"

namespace helperkit {
class UISkinElement;
}

namespace game {

/// The game's companion of a skin shop tile (on the same object as its UISkinElement): the routes
/// the helper library's shop does not know.
/// - Outside link (SpecialPopup1): a click on the locked tile opens the skin's page from the
///   tuning record (GameManagerData::GetSkinExtraData) through the platform's URL opener and, a
///   moment later (m_skinUnlockByFollowLinkDelay, real time), gives the skin (unlocked and
///   equipped).
/// - Premium marker (SpecialPopup2), one for the locked and one for the owned skin.
/// - Watching advertisements (WatchRV): a locked skin gets a rewarded-advertisement button
///   (placement "skin_selection", type "rv_skin_watchcount_<name in lower case>") on
///   m_rvButtonObj (the tile itself when not authored); each watched advertisement counts, saved at
///   once, and the last one needed unlocks and equips the skin. The button is usable only once the
///   skin's level requirement is met and goes as soon as the skin is owned, by any route, so a tap
///   on an owned tile never starts an advertisement.
/// Main thread only.
class SkinElementExtensions : public engine::Component {
  PF_COMPONENT(SkinElementExtensions, engine::Component)

 public:
  bool IsUnlockableViaFollowLink() const;
  bool IsPremium() const;
  /// A click on the tile: for a locked outside-link skin with no grant pending, opens its page
  /// and starts the grant's delay. Nothing for other skins.
  void OnClicked();
  /// An advertisement of the tile's button was watched: one more towards the skin.
  void OnRVReward();

  /// The tile's advertisement button, or null (none made, or gone once the skin was owned).
  GameRewardedAdButton* GetRVButton() const { return m_rvButton.Get(); }
  const helperkit::Timer& GetGiveRewardTimer() const { return m_timerGiveReward; }

  // ---- Authored ----
  engine::Ref<engine::GameObject> m_followLinkObj;
  engine::Ref<engine::GameObject> m_enableIfPremium;
  engine::Ref<engine::GameObject> m_enableIfPremiumUnlocked;
  /// Optional: the object (with a Button) that gets the advertisement button; the tile's own
  /// object when empty.
  engine::Ref<engine::GameObject> m_rvButtonObj;

  void Start() override;
  void Update() override;

 private:
  int SkinIndex() const;
  void Step();

  engine::Ref<helperkit::UISkinElement> m_element;
  engine::Ref<engine::Button> m_button;
  engine::Ref<GameRewardedAdButton> m_rvButton;
  helperkit::Timer m_timerGiveReward;
  bool m_started = false;
};

}  // namespace game
