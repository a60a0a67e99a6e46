#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/CurrencyType.h"
#include "game/LevelState.h"
#include "helper_kit/ui/UIMoveToTarget.h"

namespace helperkit {
class UIManager;
}

namespace game {

class CurrencyDisplayManager;
class LevelManager;

/// A text that shows the coin balance as the coin display counts it, with the icon coins fly to.
/// While a level is being played the coins picked up in it are added on top; once the level is
/// decided they are not, since the win screen pays them into the balance (adding them as well
/// would show them twice). Thousands separators, no decimals. Another currency shows "?". Runs
/// at start and every frame. Main thread only.
///
/// Flying coins: while it is enabled, its `m_flyerTarget` is where the coin display sends the
/// flying coins of every gain (the latest enabled counter wins). With `m_pickupFlyerPrefab`, coins
/// picked up in the level fly from the character's place on the screen to the icon too, one
/// flyer per coin up to `m_maxPickupFlyers` per pickup, and the amount counts them as they land;
/// without it they show at once. The icon swells by `m_landPulseScale` and settles back over
/// `m_landPulseDuration` seconds (real time) whenever the shown amount goes up.
class UICurrencyDisplay : public engine::Component {
  PF_COMPONENT(UICurrencyDisplay, engine::Component)
 public:
  /// The text for a shown balance, the level's collected coins and the level's state.
  static std::string FormatCoins(std::int64_t shownBalance, int collectedCoins, LevelState levelState);
  /// Rewrites the text now.
  void Refresh();
  /// Coins picked up in the running level that have reached the counter (all of them without
  /// pickup flyers).
  int GetLandedPickupCoins() const { return m_coinsLanded; }
  /// Pickup flyers still on their way.
  size_t PickupFlyersInFlight() const { return m_flights.size(); }

  /// Authored: which currency.
  CurrencyType m_currencyType = CurrencyType::Coins;
  /// Authored: the text.
  engine::Ref<engine::Text> m_textValue;
  /// Authored, optional: the icon the coins fly to (and that swells when they land).
  engine::Ref<engine::Transform> m_flyerTarget;
  /// Authored, optional: the flyer template (a UIMoveToTarget on its root) of picked-up coins.
  std::shared_ptr<engine::Template> m_pickupFlyerPrefab;
  /// Authored: the UI layer pickup flyers are opened on (a pop-up layer would count them as
  /// pop-ups: the world would dim behind them and the HUD's keys would wait).
  int m_pickupFlyerLayer = 0;
  /// Authored: flyers of one pickup at the most (a bigger pickup shares its coins among them).
  int m_maxPickupFlyers = 5;
  /// Authored: the icon's scale at the top of its swell, and the swell's length in seconds.
  float m_landPulseScale = 1.3f;
  float m_landPulseDuration = 0.2f;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// Coins on their way to the counter.
  struct Flight {
    engine::Ref<helperkit::UIMoveToTarget> flyer;
    int coins = 0;
  };

  void RegisterTarget();
  void FollowPickups(LevelManager* level);
  void SendPickupFlyers(const LevelManager& level, int coins);
  /// Removes the flyers still on their way, uncounted.
  void DropFlights();
  void UpdatePulse(std::int64_t shown);

  engine::Ref<CurrencyDisplayManager> m_registeredWith;
  engine::Ref<LevelManager> m_level;
  int m_coinsSent = 0;
  int m_coinsLanded = 0;
  std::vector<Flight> m_flights;
  std::int64_t m_lastShown = -1;
  float m_pulseLeft = 0.0f;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<CurrencyDisplayManager> m_coinDisplay;
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
