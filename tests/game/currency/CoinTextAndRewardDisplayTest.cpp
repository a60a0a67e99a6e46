/*
 * Checks how coin amounts and rewards become what the player sees. The coin text follows the
 * CurrencyDisplayManager and is refreshed as frames run, with a separate static function that
 * formats balance and level coins. The reward display switches its amount, icon and preview
 * objects on or off according to the kind of reward it is given, and fills the amount into a
 * format text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/currency/CurrencyDisplayManager.h"
#include "game/currency/RewardDisplay.h"
#include "game/currency/UICurrencyDisplay.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(UICurrencyDisplayFormat, LevelCoinsAreAddedOnlyWhileTheLevelIsPlayed) {
  struct Case {
    game::LevelState state;
    const char* text;
  };
  // A banked balance of 12,340 and 7 coins picked up in the level.
  const Case cases[] = {
      {game::LevelState::WaitingToStart, "12,340"},
      {game::LevelState::Playing, "12,347"},
      // Decided: the win screen pays the 7 into the balance, so they must not be added again.
      {game::LevelState::Won, "12,340"},
      {game::LevelState::Lost, "12,340"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::UICurrencyDisplay::FormatCoins(12340, 7, c.state), c.text) << static_cast<int>(c.state);
  }
  // Seven digits need two separators; with no level coins, Playing adds nothing.
  EXPECT_EQ(game::UICurrencyDisplay::FormatCoins(1234567, 0, game::LevelState::Playing), "1,234,567");
}

class CoinTextTest : public pftest::EngineTest {};

TEST_F(CoinTextTest, TheTextFollowsTheCoinDisplayAndShowsAQuestionMarkForAnotherCurrency) {
  auto* coins = engine::GameObject::Create("Application")->AddComponent<game::CurrencyDisplayManager>();
  coins->Create(4321, nullptr);
  engine::GameObject* label = engine::GameObject::Create("Coins", engine::RectTransform::StaticType());
  auto* text = label->AddComponent<engine::Text>();
  auto* display = label->AddComponent<game::UICurrencyDisplay>();
  display->m_textValue = text;
  RunFrames(1);
  EXPECT_EQ(text->GetText(), "4,321");
  coins->m_flyerSpawnEnabled = false;
  // The event carries the new total and the change that led to it: 4321 - 321 = 4000.
  coins->AddCurrencyEvent(4000, -321, 0.0f);
  // The frames give the shown value time to arrive; only the final text is checked, not the steps
  // between.
  RunFrames(80);
  EXPECT_EQ(text->GetText(), "4,000");
  // The coins still stand at 4000, so the question mark comes from the currency type alone, which
  // the text reads again on the next frame.
  display->m_currencyType = static_cast<game::CurrencyType>(1);
  RunFrames(1);
  EXPECT_EQ(text->GetText(), "?");
}

/// A reward display with an amount text, an icon and a skin preview picture, over a tuning record
/// with one coin icon.
class RewardDisplayTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Reward", engine::RectTransform::StaticType());
    m_display = root->AddComponent<game::RewardDisplay>();
    m_amount = Child(root, "Amount")->AddComponent<engine::Text>();
    m_icon = Child(root, "Icon")->AddComponent<engine::Image>();
    m_preview = Child(root, "Preview")->AddComponent<engine::RawImage>();
    m_display->m_textRewardName = m_amount;
    m_display->m_imageReward = m_icon;
    m_display->m_rawImageSkinPreview = m_preview;
    auto data = std::make_shared<game::GameManagerData>();
    // Kept in the fixture as well, so a test can compare the shown sprite with this very object.
    m_coinIcon = std::make_shared<engine::Sprite>("sprites/coin.png", 8, 8);
    data->m_currencyIcons.push_back(m_coinIcon);
    m_display->m_gameData = data;
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, engine::RectTransform::StaticType(), &parent->GetTransform());
  }
  // Reads the object's own active flag and not that of its parents, so it tells which of the three
  // the display switched itself.
  static bool Shown(const engine::Component* c) { return c->GetGameObject().IsActiveSelf(); }

  game::RewardDisplay* m_display = nullptr;
  engine::Text* m_amount = nullptr;
  engine::Image* m_icon = nullptr;
  engine::RawImage* m_preview = nullptr;
  std::shared_ptr<engine::Sprite> m_coinIcon;
};

TEST_F(RewardDisplayTest, CoinsShowTheAmountBesideTheIconAndASkinShowsThePreviewInstead) {
  // The amount is the second value of a Reward; the skin case below leaves it at 0 and fills the
  // third.
  m_display->Create(game::Reward{game::RewardType::Coins, 250, 0});
  EXPECT_EQ(m_amount->GetText(), "250");
  EXPECT_EQ(m_icon->GetSprite(), m_coinIcon);
  EXPECT_TRUE(Shown(m_amount));
  EXPECT_TRUE(Shown(m_icon));
  EXPECT_FALSE(Shown(m_preview));

  m_display->Create(game::Reward{game::RewardType::Skin, 0, 3});
  RunFrames(1);  // redrawn every frame: stays the skin
  EXPECT_TRUE(Shown(m_preview));
  EXPECT_FALSE(Shown(m_amount));
  EXPECT_FALSE(Shown(m_icon));

  // A None reward changes nothing; no reward at all hides everything.
  m_display->UpdateDisplay(game::Reward{game::RewardType::None, 5, 0});
  EXPECT_TRUE(Shown(m_preview));
  // An empty optional differs from a None reward: it clears the display instead of leaving it
  // alone.
  m_display->UpdateDisplay(std::nullopt);
  EXPECT_FALSE(Shown(m_preview));
  EXPECT_FALSE(Shown(m_amount));
  EXPECT_FALSE(Shown(m_icon));
}

TEST(RewardDisplayFormat, EveryPlaceholderTakesTheAmount) {
  EXPECT_EQ(game::RewardDisplay::FormatAmount("{0}", 250), "250");
  EXPECT_EQ(game::RewardDisplay::FormatAmount("+{0} coins", 5), "+5 coins");
  // Replacing only the first placeholder would give "3/{0}".
  EXPECT_EQ(game::RewardDisplay::FormatAmount("{0}/{0}", 3), "3/3");
  // A format without a placeholder comes back unchanged, and the amount is dropped.
  EXPECT_EQ(game::RewardDisplay::FormatAmount("free", 3), "free");
}

}  // namespace
