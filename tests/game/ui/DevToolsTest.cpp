/*
 * Runs the shipped development tools inside a small two-level game and checks what a player's
 * build and a development build each get from them. The fixture sets the build flag while the
 * engine is configured, starts the game, instantiates the tools and lets one frame pass, so each
 * test begins with the tools in place. One test runs for both kinds of build; the others need the
 * cheats or the overlay and fix the flag to true. Input goes through simulated keys and direct
 * button presses, with frames run in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/DebugOverlay.h"
#include "game/GameDebugUI.h"
#include "game/ui/UICheats.h"
#include "game/ui/UIDebugToggle.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

/// The shipped development tools (content/ui/dev_tools) in a game of a normal and a bonus level,
/// in a player's build or a development build.
class DevToolsBuildTest : public pftest::GameScreensTest {
 protected:
  virtual bool DevelopmentBuild() const = 0;
  void ConfigureEngine(engine::EngineConfig& config) override {
    pftest::GameScreensTest::ConfigureEngine(config);
    config.developmentBuild = DevelopmentBuild();
  }
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    pftest::GameScreensLevel bonus;
    bonus.type = game::LevelType::Bonus;
    // Level 0 has the default settings and level 1 is the bonus level, which is why the cheat test
    // asks about index 1 and expects two completed levels.
    StartGame({{}, bonus});
    m_tools = engine::Instantiate(*Template("ui/dev_tools"));
    Frame();
  }
  engine::GameObject& Tool(const std::string& path) {
    engine::Transform* found = m_tools->GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->GetGameObject();
  }
  // Control is held across the whole press of D and then released, so that a later plain D really
  // is D alone.
  void CtrlD() {
    Input().Key(engine::KeyCode::LeftControl, true);
    Frame();
    PressKey(engine::KeyCode::D);
    Input().Key(engine::KeyCode::LeftControl, false);
    Frame();
  }

  engine::GameObject* m_tools = nullptr;
};

class DevToolsTest : public DevToolsBuildTest, public testing::WithParamInterface<bool> {
 protected:
  bool DevelopmentBuild() const override { return GetParam(); }
};

class DevToolsInDevelopmentTest : public DevToolsBuildTest {
 protected:
  bool DevelopmentBuild() const override { return true; }
};

TEST_P(DevToolsTest, OnlyADevelopmentBuildHasTheCheatsAndTheOverlayWhichStartsAsAuthored) {
  const bool dev = GetParam();
  for (const char* path : {"Cheats", "DebugToggle", "Overlay"}) {
    EXPECT_EQ(Tool(path).IsActiveSelf(), dev) << path;
  }
  EXPECT_EQ(game::UICheats::Find() != nullptr, dev);
  EXPECT_EQ(engine::DebugOverlay::PanelCount(), dev ? 1u : 0u);
  // Authored hidden at first: the overlay honours it.
  EXPECT_FALSE(engine::DebugOverlay::IsVisible());
  CtrlD();
  EXPECT_EQ(engine::DebugOverlay::IsVisible(), dev);
  CtrlD();
  EXPECT_FALSE(engine::DebugOverlay::IsVisible());
  PressKey(engine::KeyCode::D);  // D alone steers; it leaves the overlay alone
  EXPECT_FALSE(engine::DebugOverlay::IsVisible());
}

TEST_F(DevToolsInDevelopmentTest, AnOverlayAuthoredShownStartsShown) {
  for (bool byDefault : {true, false}) {
    // Starting from the opposite visibility means the expected value can only come from the
    // overlay's own start, not from what was there before.
    engine::DebugOverlay::SetVisible(!byDefault);
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<game::GameDebugUI>();
    overlay->m_enabledByDefault = byDefault;
    Frame();
    EXPECT_EQ(overlay->IsEnabled(), byDefault);
    EXPECT_EQ(engine::DebugOverlay::IsVisible(), byDefault);
    engine::Destroy(&overlay->GetGameObject());
    Frame();
  }
}

TEST_F(DevToolsInDevelopmentTest, TheCheatsUnlockEveryLevelAndPayWithoutSaving) {
  game::UICheats& cheats = *game::UICheats::Find();
  EXPECT_FALSE(cheats.IsOpen());
  cheats.m_buttonOpen->Press();
  ASSERT_TRUE(cheats.IsOpen());
  const int64_t coins = Save().GetCoins();
  cheats.m_buttonGetMoney->Press();
  EXPECT_EQ(Save().GetCoins(), coins + cheats.m_moneyAmount);
  // Checked before the unlock, so that the later true is due to the button.
  EXPECT_FALSE(Save().HasUnlockedBonusLevel(1));
  cheats.m_buttonUnlockAllLevels->Press();
  EXPECT_EQ(Save().Data().m_numCompletedLevels, 2);
  EXPECT_TRUE(Save().HasUnlockedBonusLevel(1));
  EXPECT_FALSE(std::filesystem::exists(Save().FilePath()));
  cheats.m_buttonClose->Press();
  EXPECT_FALSE(cheats.IsOpen());
}

TEST_F(DevToolsInDevelopmentTest, TheHiddenSwitchTogglesAfterEnoughQuickTapsAndALatePauseStartsAgain) {
  auto& toggle = *Tool("DebugToggle").GetComponent<game::UIDebugToggle>();
  // The gaps below are worked out for five taps at most 0.5 s apart; other authored values would
  // make the cases meaningless.
  ASSERT_EQ(toggle.m_numClicks, 5);
  ASSERT_FLOAT_EQ(toggle.m_maxTimeBetweenClicks, 0.5f);
  engine::GameObject& target = Tool("Cheats/Open");
  engine::Button& button = *Tool("DebugToggle").GetComponent<engine::Button>();
  struct Case {
    const char* name;
    std::vector<double> gaps;  // real seconds before each tap
    bool toggles;
  };
  // A late tap clears the count without counting itself: in the last case the third tap comes 0.9
  // s after the second, and the four after it reach only four. Were the late tap counted as a
  // first one, they would make five and toggle.
  const std::vector<Case> cases = {
      {"five quick taps", {1, 0.2, 0.2, 0.2, 0.2}, true},
      {"four quick taps", {1, 0.2, 0.2, 0.2}, false},
      {"a pause of exactly the limit still counts", {1, 0.5, 0.5, 0.5, 0.5}, true},
      {"a late fifth tap is not counted", {1, 0.2, 0.2, 0.2, 0.8}, false},
      {"after a late tap five more start afresh", {1, 0.2, 0.9, 0.2, 0.2, 0.2, 0.2, 0.2}, true},
      {"after a late tap four more are not enough", {1, 0.2, 0.9, 0.2, 0.2, 0.2, 0.2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh count, since its first tap comes a full second after the previous
    // one and counts only because nothing precedes it.
    toggle.ResetLogoClicks();
    const bool before = target.IsActiveSelf();
    for (double gap : c.gaps) {
      Frame(gap);
      button.Press();
    }
    EXPECT_EQ(target.IsActiveSelf() != before, c.toggles);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, DevToolsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Development" : "Player";
                         });

}  // namespace
