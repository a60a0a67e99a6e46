/*
 * Runs the daily-reward window, the level selection and the bonus-level prompt inside a started
 * game. Each fixture prepares the calendar or the levels before StartGame and hands the window
 * prefabs to the UI manager in its callback. The tests then press buttons, finish simulated
 * advertisements or move the clock, let frames pass, and compare the window with the save data in
 * memory and, where it matters, with the file on disk. One plain test calls the week calculation
 * directly, without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/GameAdTimeManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataFile.h"
#include "game/ui/UIBonusLevelPrompt.h"
#include "game/ui/UIDailyReward.h"
#include "game/ui/UIDailyRewardItem.h"
#include "game/ui/UILevelElement.h"
#include "game/ui/UILevelSelection.h"
#include "game/ui/UIRewardReceived.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

constexpr double kHour = 3600.0;

/// The shipped daily-reward window over a calendar of ten coin rewards (10, 20, ... 100 coins).
class DailyRewardWindowTest : public pftest::GameScreensTest {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    for (int i = 0; i < 10; ++i) {
      game::Reward reward;
      reward.type = game::RewardType::Coins;
      reward.currencyAmount = 10 * (i + 1);
      m_data->m_dailyRewards.push_back(reward);
    }
    StartGame({pftest::GameScreensLevel{}}, [this](game::GameUIManager& ui) {
      ui.m_dailyRewardPrefab = Template("ui/daily_reward");
      ui.m_rewardReceivedPrefab = Template("ui/reward_received");
    });
    // The window belongs to the UI; the fixture just keeps a pointer to it for the tests.
    m_window = dynamic_cast<game::UIDailyReward*>(Ui().ShowDailyRewardWindow());
    ASSERT_NE(m_window, nullptr);
    Frame();
  }
  /// The week as letters: C claimed, U available (u: highlighted), L locked.
  std::string Week() const {
    std::string week;
    for (const auto& ref : m_window->m_items) {
      const game::UIDailyRewardItem& item = *ref.Get();
      switch (item.GetState()) {
        case game::DailyRewardItemState::Claimed:
          week += 'C';
          break;
        case game::DailyRewardItemState::Unlocked:
          week += item.IsHighlighted() ? 'u' : 'U';
          break;
        case game::DailyRewardItemState::Locked:
          week += 'L';
          break;
      }
    }
    return week;
  }
  // Asks for activity in the hierarchy, so a button under a hidden parent counts as hidden, and so
  // does a null one.
  bool Shown(const engine::Component* c) const {
    return c != nullptr && c->GetGameObject().IsActiveInHierarchy();
  }
  void WatchAd() {
    m_window->m_rvButtonClaim->OnClicked();
    // With no request, size() - 1 would wrap around to a huge index, so the list is checked first.
    // The assertion leaves this helper but not the test that called it.
    ASSERT_FALSE(Ads().Requests().empty());
    Ads().Finish(Ads().Requests().size() - 1, ads::AdOutcome::Completed);
    Frame();
  }
  game::UIDailyReward* m_window = nullptr;
};

// Ten days of a player's calendar on a hand-set clock: claims free and by advertisement, days
// missed, the device clock put back, the week turning over to the calendar's last rewards.
TEST_F(DailyRewardWindowTest, TheWeekFollowsClaimsMissedDaysAndAClockPutBack) {
  enum class Act { None, Free, Ad };
  // One row moves the clock, runs a frame, acts, then compares. `start` is the index of the next
  // reward to claim and `count` is how many can be claimed now.
  struct Step {
    const char* what;
    double hours;  // the wall clock moves first (negative: put back)
    Act act;
    std::string week;
    int start;
    int count;
    bool claimShown;
    bool adShown;
  };
  // Rows build on each other, so they cannot be reordered or run alone. The clock stands at 72
  // hours at the last unlock, goes back to 24, then to 48 with nothing new, and to 96, where one
  // more day unlocks and the count goes from 2 to 3. In the second week a reward sits at its index
  // modulo 7: rewards 7 to 9 take the first three tiles, and the other four keep the claimed
  // rewards 3 to 6.
  const std::vector<Step> steps = {
      {"first frame unlocks reward 0", 0, Act::None, "uLLLLLL", 0, 1, true, false},
      {"free claim", 0, Act::Free, "CLLLLLL", 1, 0, false, true},
      {"advertisement takes the next at once", 0, Act::Ad, "CCLLLLL", 2, 0, false, false},
      {"a day later", 24, Act::None, "CCuLLLL", 2, 1, true, false},
      {"a day missed", 24, Act::None, "CCuULLL", 2, 2, true, false},
      {"another missed", 24, Act::None, "CCuUULL", 2, 3, true, false},
      {"one claimed of three", 0, Act::Free, "CCCuULL", 3, 2, true, false},
      {"clock put back two days", -48, Act::None, "CCCuULL", 3, 2, true, false},
      {"still before the last unlock", 24, Act::None, "CCCuULL", 3, 2, true, false},
      {"a day past the last unlock", 48, Act::None, "CCCuUUL", 3, 3, true, false},
      {"claimed to the end of the week", 0, Act::Free, "CCCCuUL", 4, 2, true, false},
      {"", 0, Act::Free, "CCCCCuL", 5, 1, true, false},
      {"", 0, Act::Free, "CCCCCCL", 6, 0, false, true},
      {"advertisement on the last day of the week: the next week shows", 0, Act::Ad, "LLLCCCC", 7, 0, false,
       false},
      {"the second week: rewards 7 to 9, then 3 to 6", 24, Act::None, "uLLCCCC", 7, 1, true, false},
  };
  int64_t coins = Save().Data().m_coins;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what + std::string(" -> ") + step.week);
    // A tick is 100 nanoseconds, so a second has 1e7 of them: 24 hours add 864,000,000,000 ticks,
    // and negative hours subtract.
    Clock().SetUtcTicks(Clock().UtcTicks() + static_cast<int64_t>(step.hours * kHour * 1e7));
    Frame();
    // Read before the claim, which moves the index on; it names the reward about to be paid.
    const int before = Save().Data().m_dailyRewardStartIndex;
    if (step.act == Act::Free) {
      m_window->m_buttonClaim->Press();
      Frame();
    } else if (step.act == Act::Ad) {
      WatchAd();
      // Paid for by watching: already on disk, before any save point.
      const game::SaveDataFile::LoadResult onDisk = game::SaveDataFile::Load(Save().FilePath());
      ASSERT_EQ(onDisk.status, helperkit::SaveLoadStatus::Loaded);
      EXPECT_EQ(onDisk.data.m_dailyRewardStartIndex, step.start);
    }
    if (step.act != Act::None) {
      // The reward at index 6 pays 10 * 7 = 70 coins, whether it was claimed free or by
      // advertisement.
      coins += 10 * (before + 1);
      RunSeconds(1.2);  // the reward-received element holds the window until it goes
    }
    EXPECT_EQ(Week(), step.week);
    EXPECT_EQ(Save().Data().m_dailyRewardStartIndex, step.start);
    EXPECT_EQ(Save().Data().m_dailyRewardCount, step.count);
    EXPECT_EQ(Shown(m_window->m_buttonClaim.Get()), step.claimShown);
    EXPECT_EQ(Shown(m_window->m_rvButtonClaim.Get()), step.adShown);
    EXPECT_EQ(Save().Data().m_coins, coins);
  }
  // Labels follow the tile's place in the week, not the reward: the first tile now holds reward 7
  // and still says Day 1.
  EXPECT_EQ(m_window->m_items[0]->GetDayText(), "Day 1");
  EXPECT_EQ(m_window->m_items[6]->GetDayText(), "Day 7");
}

TEST_F(DailyRewardWindowTest, AClaimShowsTheRewardReceivedAndClosingHidesTheWindow) {
  m_window->m_buttonClaim->Press();
  Frame();
  EXPECT_NE(Ui().GetParentOfElements()->GetGameObject().GetComponentInChildren<game::UIRewardReceived>(),
            nullptr);
  m_window->OnClickedClose();
  Frames(30);
  EXPECT_FALSE(m_window->IsActiveAndEnabled());
}

TEST(DailyRewardWeekViewTest, ACalendarShorterThanTheWeekShowsNothingInsteadOfReadingBeforeIt) {
  // Seven tiles over a calendar of three rewards: tiles 0 to 2 get rewards 0 to 2. Tiles 3 to 6
  // have no reward, and a week earlier would be index -4 to -1, so they get -1 as the mark for
  // nothing.
  const std::vector<game::UIDailyReward::SlotView> view = game::UIDailyReward::WeekView(7, 0, 1, 3);
  ASSERT_EQ(view.size(), 7u);
  for (size_t i = 0; i < view.size(); ++i) {
    EXPECT_EQ(view[i].rewardIndex, i < 3 ? static_cast<int>(i) : -1) << i;
  }
}

/// Eight levels; level 5 (index 4) is a bonus level. The shipped level selection and bonus prompt.
class LevelSelectionTest : public pftest::GameScreensTest {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    // The advertisement buttons ask the ad pacing whether a rewarded advertisement may show.
    engine::GameObject::Create("AdPacing")->AddComponent<game::GameAdTimeManager>();
    std::vector<pftest::GameScreensLevel> levels(8);
    levels[4].type = game::LevelType::Bonus;
    StartGame(levels, [this](game::GameUIManager& ui) {
      ui.m_levelSelectionPrefab = Template("ui/level_selection");
      ui.m_bonusLevelPromptPrefab = Template("ui/bonus_level_prompt");
      ui.m_winScreenPrefab = Template("ui/win_screen");
    });
  }
  /// Sets the record, opens level selection and returns it.
  game::UILevelSelection& Open(int completed, int current, const std::vector<int>& stars) {
    game::SaveData& data = Save().Data();
    data.m_numCompletedLevels = completed;
    data.m_levelIndex = current;
    // Levels past the end of `stars` keep whatever the save already holds for them.
    for (size_t i = 0; i < stars.size(); ++i) {
      (*data.m_levels)[i].stars = stars[i];
    }
    auto* window = dynamic_cast<game::UILevelSelection*>(Ui().ShowLevelSelection());
    // A gtest ASSERT needs a function returning void, and this one returns a reference, hence
    // EXPECT.
    EXPECT_NE(window, nullptr);
    Frame();
    return *window;
  }
  game::UILevelElement& Tile(game::UILevelSelection& w, int i) {
    return *w.GetElements()[static_cast<size_t>(i)].Get();
  }
};

TEST_F(LevelSelectionTest, TilesShowLocksStarsAndTheCurrentLevelFromTheSave) {
  struct Case {
    int completed;
    int current;
    std::vector<int> stars;
    std::string locks;  // per tile: o open, x locked
  };
  // A tile is open when its index is at most the number of completed levels: with 3 completed,
  // tiles 0 to 3 are open and 4 to 7 locked. All cases share one save, and each star list is
  // longer than the one before, so no stars from an earlier case are left over.
  for (const Case& c : {Case{0, 0, {}, "oxxxxxxx"}, Case{3, 3, {3, 1, 2}, "ooooxxxx"},
                        Case{8, 2, {1, 2, 3, 3, 0, 2, 1, 3}, "oooooooo"}}) {
    SCOPED_TRACE(c.locks);
    game::UILevelSelection& w = Open(c.completed, c.current, c.stars);
    ASSERT_EQ(w.GetElements().size(), 8u);
    for (int i = 0; i < 8; ++i) {
      game::UILevelElement& tile = Tile(w, i);
      EXPECT_EQ(tile.IsLocked(), c.locks[static_cast<size_t>(i)] == 'x') << i;
      EXPECT_EQ(tile.IsSelected(), i == c.current) << i;
      EXPECT_EQ(tile.GetNumStars(),
                static_cast<size_t>(i) < c.stars.size() ? c.stars[static_cast<size_t>(i)] : 0)
          << i;
      EXPECT_EQ(tile.m_textsLevelNumber[0]->GetText(), std::to_string(i + 1));
      EXPECT_EQ(tile.IsBonusLevel(), i == 4);
    }
    w.OnClickedClose();
    // Gives the window time to finish closing before the next case opens it again.
    Frames(30);
  }
}

TEST_F(LevelSelectionTest, ACompletedLevelIsReplayedAndALockedOneIsNot) {
  game::UILevelSelection& w = Open(3, 3, {2, 2, 2});
  Tile(w, 5).OnClicked();
  Frame();
  // rfind from position 0 tests for a prefix. Open wrote 3 into the save without loading anything,
  // so the first level is still the one in play. Level names count from one, so index 1 below is
  // "Level_02".
  EXPECT_EQ(Level().GetGameObject().GetName().rfind("Level_01", 0), 0u);
  EXPECT_EQ(Save().Data().m_levelIndex, 3);
  EXPECT_TRUE(w.IsActiveAndEnabled());
  Tile(w, 1).OnClicked();
  Frame();
  EXPECT_EQ(Level().GetGameObject().GetName().rfind("Level_02", 0), 0u);
  EXPECT_EQ(Save().Data().m_levelIndex, 1);
  // Reads the file back, which shows that the choice was written to disk and not just held in
  // memory.
  EXPECT_EQ(game::SaveDataFile::Load(Save().FilePath()).data.m_levelIndex, 1) << "saved";
  Frames(30);
  EXPECT_FALSE(w.IsActiveAndEnabled());
}

TEST_F(LevelSelectionTest, ABonusTileIsUnlockedByItsAdvertisementOnceTheLevelsBeforeItAreDone) {
  // The bonus level has index 4, so levels 0 to 3 must be done first: with 2 completed its
  // advertisement button is disabled, with 4 it works. The pass with 4 comes last because it
  // unlocks the level in the shared save.
  for (int completed : {2, 4}) {
    game::UILevelSelection& w = Open(completed, 0, {});
    game::UILevelElement& bonus = Tile(w, 4);
    ASSERT_NE(bonus.GetRVButton(), nullptr);
    EXPECT_EQ(bonus.GetRVButton()->m_rewardedTypeName, "rv_bonus_level_4");
    EXPECT_EQ(bonus.GetRVButton()->GetButton()->IsInteractable(), completed >= 4) << completed;
    // A tap on the tile itself leaves it to the advertisement.
    bonus.OnClicked();
    EXPECT_TRUE(w.IsActiveAndEnabled());
    if (completed < 4) {
      w.OnClickedClose();
      Frames(30);
      continue;
    }
    bonus.GetRVButton()->OnClicked();
    Ads().Finish(Ads().Requests().size() - 1, ads::AdOutcome::Completed);
    Frame();
    EXPECT_TRUE(Save().HasUnlockedBonusLevel(4));
    EXPECT_EQ(Save().Data().m_levelIndex, 4);
    EXPECT_TRUE(game::SaveDataFile::Load(Save().FilePath()).data.m_levels.value()[4].bonusLevelUnlocked);
    EXPECT_EQ(Level().GetGameObject().GetName().rfind("Level_05", 0), 0u);
    Frames(30);
    EXPECT_FALSE(w.IsActiveAndEnabled());
    EXPECT_EQ(Ui().GetUIElement("Wnd_BonusLevelPrompt"), nullptr) << "an unlocked bonus level plays at once";
    // Once unlocked, the tile no longer offers an advertisement button, so one fetched earlier
    // must not be reused.
    EXPECT_EQ(bonus.GetRVButton(), nullptr);
  }
}

/// A locked bonus level loaded as the current level.
class BonusLevelPromptTest : public LevelSelectionTest {
 protected:
  // Loads the level straight through the prefab manager, without level selection, then gives the
  // prompt two frames to open. Returns null when the prompt is missing or closed.
  game::UIBonusLevelPrompt* LoadBonus() {
    Save().Data().m_numCompletedLevels = 4;
    GetScenePrefabs().Load(4);
    Frames(2);
    auto* prompt = dynamic_cast<game::UIBonusLevelPrompt*>(Ui().GetUIElement("Wnd_BonusLevelPrompt"));
    return prompt != nullptr && prompt->IsActiveAndEnabled() ? prompt : nullptr;
  }
  helperkit::ScenePrefabManager& GetScenePrefabs() { return *game::GameManager::GetScenePrefabManager(); }
};

TEST_F(BonusLevelPromptTest, WatchingUnlocksTheLevelForGoodAndPlaysIt) {
  game::UIBonusLevelPrompt* prompt = LoadBonus();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetLevelIndex(), 4);
  // The HUD is hidden while the prompt is up and must be back at full alpha once it has been
  // answered, by watching or by skipping.
  EXPECT_EQ(Hud().GetAlpha(), 0.0f);
  // It cannot be played under the prompt.
  PressKey(engine::KeyCode::Space);
  EXPECT_EQ(Level().State(), game::LevelState::WaitingToStart);
  prompt->m_rvButtonUnlockLevel->OnClicked();
  Ads().Finish(Ads().Requests().size() - 1, ads::AdOutcome::Completed);
  Frames(30);
  EXPECT_FALSE(prompt->IsActiveAndEnabled());
  EXPECT_TRUE(game::SaveDataFile::Load(Save().FilePath()).data.m_levels.value()[4].bonusLevelUnlocked);
  EXPECT_EQ(Hud().GetAlpha(), 1.0f);
  EXPECT_EQ(GetScenePrefabs().CurrentSceneIndex(), 4);
  // Loading it again asks nothing.
  GetScenePrefabs().Load(4);
  Frames(2);
  // The closed prompt still exists and is found by name, so the check is that it stays inactive,
  // not that it is null.
  EXPECT_FALSE(Ui().GetUIElement("Wnd_BonusLevelPrompt")->IsActiveAndEnabled());
}

TEST_F(BonusLevelPromptTest, SkippingCountsTheLevelAsWonAndLoadsTheNext) {
  game::UIBonusLevelPrompt* prompt = LoadBonus();
  ASSERT_NE(prompt, nullptr);
  prompt->m_buttonDeny->Press();
  // The count of completed levels starts at 4, so one skip gives 5 and loads index 5; a second one
  // taking effect would go beyond that.
  prompt->OnClickedDeny();  // a second tap while it closes skips nothing more
  Frames(30);
  EXPECT_EQ(GetScenePrefabs().CurrentSceneIndex(), 5);
  EXPECT_EQ(Save().Data().m_numCompletedLevels, 5);
  // Skipping counts as progress but does not unlock the bonus level itself.
  EXPECT_FALSE(Save().HasUnlockedBonusLevel(4));
  EXPECT_EQ(Hud().GetAlpha(), 1.0f);
}

}  // namespace
