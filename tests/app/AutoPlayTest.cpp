#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "game/save/SaveDataFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

namespace {

// Arguments common to the runs; callers append their input options. The fixed --now keeps the real
// date out of the result.
std::vector<std::string> AutoPlayHeadless(const pftest::TempDir& data, const std::string& frames) {
  return {"--headless",
          "--frames",
          frames,
          "--now",
          "2026-12-24T08:00:00Z",
          "--data-dir",
          data.Path(),
          "--content-dir",
          std::string(PF_SOURCE_DIR) + "/content"};
}

/// A player who answered the consent window in an earlier run: scripted sessions then start at the
/// level, as they were written.
void AutoPlayGiveConsents(const pftest::TempDir& data) {
  game::SaveData given;
  given.m_hasSeenPrivacyPolicy = true;
  given.m_hasConsentAnalytics = true;
  given.m_hasConsentAdvertising = true;
  ASSERT_TRUE(game::SaveDataFile::Save(given, data.Path(), data.Path() + "/savedata.dat"));
}

// Uses EXPECT because ASSERT cannot return from a function that has a result. A failed load is
// therefore reported, but the caller still goes on with the data it gets.
game::SaveData AutoPlayLoadSave(const pftest::TempDir& data) {
  game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(data.Path() + "/savedata.dat");
  EXPECT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded);
  return loaded.data;
}

// A person's session written down: press to start, drag onto the ragdoll, push with Space, close
// the advertisement, press Continue on the win screen and on the leaderboard.
TEST(AutoPlayTest, AScriptedWinThroughEveryWindowContinuesToTheNextLevel) {
  pftest::TempDir data;
  AutoPlayGiveConsents(data);
  const std::string script = data.Write("win.txt",
                                        "f35 click 640 252\n"
                                        "f67 drag 640 388 640 382 f20\n"
                                        "f146 key space press\n"
                                        "f520 click 1214 654\n"
                                        "f580 click 640 73\n"
                                        "f640 click 640 80\n"
                                        "f720 quit\n");
  std::vector<std::string> args = AutoPlayHeadless(data, "800");
  args.insert(args.end(), {"--input-script", script});
  ASSERT_EQ(pftest::RunPratfall(args), 0);
  const game::SaveData save = AutoPlayLoadSave(data);
  ASSERT_TRUE(save.m_levels.has_value());
  const auto& levels = *save.m_levels;
  EXPECT_EQ(save.m_levelIndex, 1) << "continuing after the win moves on to the next level";
  EXPECT_EQ(save.m_numCompletedLevels, 1);
  EXPECT_GT(save.m_coins, 0) << "the win screen's coins were taken";
  EXPECT_GT(levels[0].highscore, 0);
  EXPECT_EQ(save.m_leaderboardTotalScore, levels[0].highscore) << "one win adds its score once";
  EXPECT_GE(levels[0].stars, 1);
  EXPECT_LE(levels[0].stars, 3);
  EXPECT_EQ(levels[1].highscore, 0);
  EXPECT_EQ(save.m_gameplayStartCount, 1);
}

// Without a push nothing is won: the save shows a started level and no progress.
TEST(AutoPlayTest, AScriptThatNeverPushesWinsNothing) {
  pftest::TempDir data;
  AutoPlayGiveConsents(data);
  const std::string script = data.Write("idle.txt", "f35 click 640 252\nf200 quit\n");
  std::vector<std::string> args = AutoPlayHeadless(data, "300");
  args.insert(args.end(), {"--input-script", script});
  ASSERT_EQ(pftest::RunPratfall(args), 0);
  const game::SaveData save = AutoPlayLoadSave(data);
  EXPECT_EQ(save.m_levelIndex, 0);
  EXPECT_EQ(save.m_numCompletedLevels, 0);
  EXPECT_EQ(save.m_coins, 0);
  EXPECT_EQ(save.m_gameplayStartCount, 1);
}

// With seed 4 the built-in player wins level 1 in 1400 frames, then opens level selection once and
// replays level 1, which it wins again; a lost attempt on the way is retried.
TEST(AutoPlayTest, TheBuiltInPlayerWinsRetriesAndReplaysLevelOneFromLevelSelection) {
  pftest::TempDir data;
  AutoPlayGiveConsents(data);
  std::vector<std::string> args = AutoPlayHeadless(data, "1400");
  args.insert(args.end(), {"--autoplay", "--seed", "4"});
  std::string out;
  std::string err;
  ASSERT_EQ(pftest::RunPratfall(args, out, err), 0) << err;
  const game::SaveData save = AutoPlayLoadSave(data);
  ASSERT_TRUE(save.m_levels.has_value());
  const auto& levels = *save.m_levels;
  EXPECT_NE(err.find("press LevelsButton"), std::string::npos) << err;
  EXPECT_NE(err.find("replay level 1"), std::string::npos) << err;
  EXPECT_EQ(err.find("replay level 1"), err.rfind("replay level 1")) << "once";
  EXPECT_EQ(save.m_numCompletedLevels, 1);
  EXPECT_EQ(save.m_levelIndex, 1) << "after the replayed level 1, level 2 is next";
  EXPECT_GT(levels[0].highscore, 0);
  EXPECT_GT(save.m_leaderboardTotalScore, levels[0].highscore) << "level 1 was won twice";
  EXPECT_EQ(levels[1].highscore, 0);
  EXPECT_GT(save.m_coins, 0);

  // The same seed plays the same game.
  pftest::TempDir again;
  AutoPlayGiveConsents(again);
  std::vector<std::string> repeat = AutoPlayHeadless(again, "1400");
  repeat.insert(repeat.end(), {"--autoplay", "--seed", "4"});
  ASSERT_EQ(pftest::RunPratfall(repeat), 0);
  const game::SaveData second = AutoPlayLoadSave(again);
  EXPECT_EQ(second.m_coins, save.m_coins);
  EXPECT_EQ(second.m_leaderboardTotalScore, save.m_leaderboardTotalScore);
}

// Three launches on three days: the built-in player claims the free daily reward each day, so the
// calendar moves on by the rewards unlocked (two on the first day after installation, one a day
// after that) and pays them.
TEST(AutoPlayTest, TheBuiltInPlayerClaimsTheDailyRewardOnThreeDays) {
  pftest::TempDir data;
  const std::string content = std::string(PF_SOURCE_DIR) + "/content";
  ASSERT_EQ(pftest::RunPratfall({"--headless", "--frames", "60", "--now", "2026-12-24T08:00:00Z",
                                 "--data-dir", data.Path(), "--content-dir", content}),
            0);
  EXPECT_EQ(AutoPlayLoadSave(data).m_dailyRewardStartIndex, 0) << "nothing is offered at installation";
  struct Day {
    const char* now;
    int start;
  };
  int64_t coins = 0;
  for (const Day& day :
       {Day{"2026-12-25T09:00:00Z", 2}, Day{"2026-12-26T10:00:00Z", 3}, Day{"2026-12-27T10:30:00Z", 4}}) {
    SCOPED_TRACE(day.now);
    std::string out;
    std::string err;
    ASSERT_EQ(pftest::RunPratfall({"--headless", "--frames", "300", "--autoplay", "--seed", "3", "--now",
                                   day.now, "--data-dir", data.Path(), "--content-dir", content},
                                  out, err),
              0)
        << err;
    const game::SaveData save = AutoPlayLoadSave(data);
    EXPECT_EQ(save.m_dailyRewardStartIndex, day.start) << err;
    EXPECT_EQ(save.m_dailyRewardCount, 0) << "everything unlocked was claimed";
    EXPECT_GE(save.m_coins, coins);
    coins = save.m_coins;
    EXPECT_NE(err.find("press ClaimButton"), std::string::npos);
  }
  EXPECT_GT(coins, 0);
}

// Released and driven levels are played too: the built-in player lets go after a moment or
// steers, never bails out of the vehicle at once, and gets through each within its retries.
TEST(AutoPlayTest, TheBuiltInPlayerGetsThroughReleasedAndDrivenLevels) {
  struct Case {
    int level;
    const char* kind;  // "released" or "driven"
  };
  for (const Case& c : {Case{5, "released"}, Case{8, "driven"}, Case{12, "released"}, Case{13, "driven"}}) {
    SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(c.level));
    pftest::TempDir data;
    // A first launch writes the save; the next run starts at the chosen level.
    ASSERT_EQ(pftest::RunPratfall(AutoPlayHeadless(data, "60")), 0);
    game::SaveData start = AutoPlayLoadSave(data);
    start.m_levelIndex = c.level;
    ASSERT_TRUE(game::SaveDataFile::Save(start, data.Path(), data.Path() + "/savedata.dat"));
    std::vector<std::string> args = AutoPlayHeadless(data, "2400");
    args.insert(args.end(), {"--autoplay", "--seed", "3"});
    std::string out;
    std::string err;
    ASSERT_EQ(pftest::RunPratfall(args, out, err), 0) << err;
    const game::SaveData save = AutoPlayLoadSave(data);
    ASSERT_TRUE(save.m_levels.has_value());
    // The player's own log lines say what it did.
    std::string actions;
    for (size_t at = err.find("autoplay: "); at != std::string::npos; at = err.find("autoplay: ", at + 1)) {
      actions += err.substr(at, err.find('\n', at) - at) + "\n";
    }
    EXPECT_GT((*save.m_levels)[c.level].highscore, 0) << "the level was won:\n" << actions;
    // The first attempt, from its start press up to the first window after it (the daily reward
    // claimable at this second launch is claimed before it).
    const size_t begin = actions.find(" start ");
    ASSERT_NE(begin, std::string::npos) << actions;
    const size_t end = actions.find(" press ", begin);
    const std::string first =
        actions.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    const bool driven = std::string(c.kind) == "driven";
    EXPECT_EQ(first.find("let go") != std::string::npos, !driven) << first;
    EXPECT_EQ(first.find("steer ") != std::string::npos, driven) << first;
  }
}

// Coins won are spent: 50 short of the cheapest character skin (Crimson, 500), the built-in player
// wins a level, then opens the shop before the next attempt, buys the skin and plays in it.
TEST(AutoPlayTest, TheBuiltInPlayerBuysTheCheapestSkinItCanAffordAndPlaysInIt) {
  pftest::TempDir data;
  ASSERT_EQ(pftest::RunPratfall(AutoPlayHeadless(data, "60")), 0);
  game::SaveData start = AutoPlayLoadSave(data);
  start.m_coins = 450;
  ASSERT_TRUE(game::SaveDataFile::Save(start, data.Path(), data.Path() + "/savedata.dat"));
  std::vector<std::string> args = AutoPlayHeadless(data, "2200");
  args.insert(args.end(), {"--autoplay", "--seed", "10"});
  std::string out;
  std::string err;
  ASSERT_EQ(pftest::RunPratfall(args, out, err), 0) << err;
  std::string actions;
  for (size_t at = err.find("autoplay: "); at != std::string::npos; at = err.find("autoplay: ", at + 1)) {
    actions += err.substr(at, err.find('\n', at) - at) + "\n";
  }
  const game::SaveData save = AutoPlayLoadSave(data);
  ASSERT_TRUE(save.m_unlockedSkinIndices.has_value());
  EXPECT_TRUE(save.m_unlockedSkinIndices->Contains(1)) << actions;
  EXPECT_EQ(save.m_equippedCharacterSkin, 1);
  EXPECT_GE(save.m_numCompletedLevels, 1);
  // In order: the first attempt in the classic dummy, a win, the purchase (the waiting dummy
  // changes at once), the shop closed, the attempt played, and the next level's dummy spawned in
  // the new skin; no advertisement was started.
  const size_t firstAttempt = actions.find("the dummy wears skin 0");
  const size_t buy = actions.find("press Buy");
  const size_t close = actions.find("press Close", buy);
  const size_t push = actions.find(" push ", close);
  const size_t nextLevel = actions.find("the dummy wears skin 1", push);
  EXPECT_LT(firstAttempt, buy) << actions;
  EXPECT_LT(buy, close) << actions;
  EXPECT_NE(actions.find("the dummy wears skin 1", buy), std::string::npos) << actions;
  EXPECT_LT(close, push) << actions;
  EXPECT_NE(nextLevel, std::string::npos) << actions;
  EXPECT_EQ(actions.find("the dummy wears skin 0", buy), std::string::npos) << actions;
  EXPECT_EQ(actions.find("press WatchAd"), std::string::npos);
  EXPECT_EQ(actions.find("press RVGetCoins"), std::string::npos);
}

TEST(AutoPlayTest, OnlyButtonsThatCostNothingArePressed) {
  struct Case {
    const char* name;
    bool pressed;
  };
  const std::vector<Case> cases = {{"Retry", true},
                                   {"ContinueButton", true},
                                   {"Continue", true},
                                   {"DeclineButton", true},
                                   {"Close", true},
                                   {"NotNow", true},
                                   {"MultiplierButton", false},
                                   {"KeepButton", false},
                                   {"Yes", false},
                                   {"RestartButton", false},
                                   {"", false}};
  for (const Case& c : cases) {
    // A negative preference means the button is left alone; zero or more means it may be pressed.
    EXPECT_EQ(pratfall::AutoPlayer::ButtonPreference(c.name) >= 0, c.pressed) << c.name;
  }
  // The value also ranks the allowed buttons, so changing one number can change which of two is
  // chosen.
  EXPECT_LT(pratfall::AutoPlayer::ButtonPreference("Retry"), pratfall::AutoPlayer::ButtonPreference("Close"));
}

}  // namespace
