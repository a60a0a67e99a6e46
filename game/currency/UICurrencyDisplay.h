#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/CurrencyType.h"
#include "game/LevelState.h"

namespace game {

/// A text that shows the coin balance as the coin display counts it. While a level is being
/// played the coins picked up in it so far are added on top; once the level is decided they are
/// not, since the win screen pays them into the balance (adding them as well would show them
/// twice). Thousands separators, no decimals. Another currency shows "?". Runs at start and
/// every frame. Main thread only.
class UICurrencyDisplay : public engine::Component {
  PF_COMPONENT(UICurrencyDisplay, engine::Component)
 public:
  /// The text for a shown balance, the level's collected coins and the level's state.
  static std::string FormatCoins(std::int64_t shownBalance, int collectedCoins, LevelState levelState);
  /// Rewrites the text now.
  void Refresh();

  /// Authored: which currency.
  CurrencyType m_currencyType = CurrencyType::Coins;
  /// Authored: the text.
  engine::Ref<engine::Text> m_textValue;

  void Start() override;
  void Update() override;
};

}  // namespace game
