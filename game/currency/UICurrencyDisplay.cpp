/*
 * Writes the coin balance into a text, polling the currency display manager and the level manager
 * instead of subscribing to them. Start and Update both go through Refresh, so the text follows
 * the counting animation frame by frame.
 */
#include "game/currency/UICurrencyDisplay.h"

#include "engine/content/TypeBuilder.h"
#include "game/LevelManager.h"
#include "game/currency/CurrencyDisplayManager.h"
#include "helper_kit/HelperFunctions.h"

namespace game {

PF_DEFINE_COMPONENT(UICurrencyDisplay) {
  type.Field("m_currencyType", &UICurrencyDisplay::m_currencyType);
  type.Field("m_textValue", &UICurrencyDisplay::m_textValue);
}

// With a shown balance of 1200 and 35 coins collected, the number formatted is 1235 while Playing
// and 1200 in any other state.
std::string UICurrencyDisplay::FormatCoins(std::int64_t shownBalance, int collectedCoins,
                                           LevelState levelState) {
  const std::int64_t inLevel = levelState == LevelState::Playing ? collectedCoins : 0;
  return helperkit::HelperFunctions::FormatLongNumber(shownBalance + inLevel);
}

void UICurrencyDisplay::Refresh() {
  engine::Text* text = m_textValue.Get();
  if (text == nullptr) {
    return;
  }
  if (m_currencyType != CurrencyType::Coins) {
    text->SetText("?");
    return;
  }
  const CurrencyDisplayManager* coins = CurrencyDisplayManager::Instance();
  const LevelManager* level = LevelManager::Instance();
  // A missing manager counts as zero coins, and a missing level as WaitingToStart, which adds
  // nothing.
  text->SetText(FormatCoins(coins != nullptr ? coins->CurrentValue() : 0,
                            level != nullptr ? level->GetCollectedCoins() : 0,
                            level != nullptr ? level->State() : LevelState::WaitingToStart));
}

void UICurrencyDisplay::Start() {
  Refresh();
}

void UICurrencyDisplay::Update() {
  Refresh();
}

}  // namespace game
