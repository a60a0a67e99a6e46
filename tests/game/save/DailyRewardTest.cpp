/*
 * Checks the daily reward calendar: when rewards unlock, how many may wait, and what a claim pays.
 * The record keeps the index of the next reward to claim, the number unlocked from there on, and
 * the time of the last unlock. Passing time lets the manager unlock one more after a full day,
 * while a claim moves the index up and the count down by one. Most cases call Start, write a
 * calendar state straight into the record, then move the clock or claim and compare the record,
 * coins and sounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"
#include "game/LaunchState.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "tests/game/save/SaveManagerTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class DailyRewardTest : public pftest::SaveManagerTest {
 protected:
  /// A second run on the same file: saves this one's record first.
  void NextRun() {
    Manager().Save();
    Start();
  }
  // Writes the record directly, past the manager's own limits, so a case can also begin with a
  // range the manager would not build. Call it after Start, since it changes the loaded record.
  void SetCalendar(int start, int count, std::int64_t unlockedStamp) {
    Data().m_dailyRewardStartIndex = start;
    Data().m_dailyRewardCount = count;
    Data().m_timeLastDailyRewardUnlocked = unlockedStamp;
  }
};

TEST_F(DailyRewardTest, AFreshInstallUnlocksTheFirstRewardButOffersItFromTheNextRun) {
  Start();
  EXPECT_FALSE(Manager().HasCheckedDailyReward());
  // The check does not run in Start but while time passes, so zero seconds are enough to fire it
  // and the stamp still equals the present time.
  Pass(0.0);
  EXPECT_TRUE(Manager().HasCheckedDailyReward());
  EXPECT_EQ(Data().m_dailyRewardCount, 1);
  EXPECT_EQ(Data().m_timeLastDailyRewardUnlocked, NowStamp()) << "UTC ticks with the UTC kind bits";
  const auto stamp = engine::DateTime::FromBinary(Data().m_timeLastDailyRewardUnlocked);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->Kind(), engine::DateTimeKind::Utc);
  EXPECT_FALSE(Manager().IsAbleToGetDailyReward()) << "not on the first launch";
  Pass(3600.0);
  EXPECT_FALSE(Manager().IsAbleToGetDailyReward());

  NextRun();
  EXPECT_TRUE(Manager().IsAbleToGetDailyReward());
}

TEST_F(DailyRewardTest, OneRewardUnlocksPerDayCountedFromTheLastFiring) {
  Start();
  Pass(0.0);
  const std::int64_t first = Data().m_timeLastDailyRewardUnlocked;
  // One second short of a day changes neither count nor stamp; the second after it completes the
  // day and unlocks.
  Pass(kDay - 1.0);
  EXPECT_EQ(Data().m_dailyRewardCount, 1);
  EXPECT_EQ(Data().m_timeLastDailyRewardUnlocked, first);
  Pass(1.0);
  EXPECT_EQ(Data().m_dailyRewardCount, 2);
  EXPECT_EQ(Data().m_timeLastDailyRewardUnlocked, NowStamp());
  Manager().ClaimNextDailyReward();
  Pass(kDay * 0.5);
  EXPECT_EQ(Data().m_dailyRewardCount, 1) << "a claim does not restart the day";
}

TEST_F(DailyRewardTest, UnclaimedRewardsPileUpOnlyToTheEndOfTheWeek) {
  Start();
  SetCalendar(0, 7, NowStamp());
  for (int day = 1; day <= 2; ++day) {
    Pass(kDay);
    EXPECT_EQ(Data().m_dailyRewardCount, 7) << day;
    EXPECT_EQ(Data().m_timeLastDailyRewardUnlocked, NowStamp()) << "the day passes all the same";
  }

  // The week ends before index 7, so from index 5 at most 7 - 5 = 2 rewards can wait. Claiming
  // reward 5 leaves room for one, which is already unlocked; only after reward 6 is claimed does
  // the range move into the next week.
  SetCalendar(5, 2, NowStamp());
  Pass(kDay);
  EXPECT_EQ(Data().m_dailyRewardCount, 2);
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 6);
  Pass(kDay);
  EXPECT_EQ(Data().m_dailyRewardCount, 1);
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 7);
  EXPECT_EQ(Data().m_dailyRewardCount, 0);
  Pass(kDay);
  EXPECT_EQ(Data().m_dailyRewardCount, 1) << "with nothing unclaimed reward 7 unlocks";
}

// The calendar has 10 rewards, so its second week has 3: the unlocked range stops at its end.
TEST_F(DailyRewardTest, TheUnlockedRangeNeverRunsPastTheCalendarsEnd) {
  Start();
  // From index 7 the range can grow to 10 - 7 = 3, which two days reach. The end of the week at 14
  // would allow more, so the calendar's end is the limit that counts.
  SetCalendar(7, 1, NowStamp());
  Pass(kDay);
  Pass(kDay);
  EXPECT_EQ(Data().m_dailyRewardCount, 3);
  Pass(kDay);
  Pass(kDay);
  EXPECT_EQ(Data().m_dailyRewardCount, 3) << "10 is no multiple of 7, yet nothing lies past it";
  // Five claims meet three rewards; the last two must change neither index nor coins.
  for (int claim = 0; claim < 5; ++claim) {
    Manager().ClaimNextDailyReward();
  }
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 10);
  EXPECT_EQ(Data().m_dailyRewardCount, 0);
  EXPECT_EQ(Manager().GetCoins(), 80 + 90 + 100) << "rewards 7, 8 and 9, nothing more";

  // A range already too long (the advertisement route adds one) still claims nothing past the end.
  SetCalendar(10, 2, NowStamp());
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Manager().GetCoins(), 270);
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 10);
}

TEST_F(DailyRewardTest, ACompleteCalendarStopsForGood) {
  Start();
  // Index 10 is one past the last reward. Stamps of 0 would leave both routes long overdue, so
  // only the finished calendar can hold them back.
  SetCalendar(10, 0, 0);
  Data().m_timeLastDailyRewardRV = 0;
  EXPECT_TRUE(Manager().HasClaimedAllDailyRewards());
  EXPECT_FALSE(Manager().IsAbleToGetDailyReward());
  EXPECT_FALSE(Manager().IsAbleToGetDailyRewardRV());
  Pass(kDay * 3);
  EXPECT_EQ(Data().m_dailyRewardCount, 0);
  EXPECT_EQ(Data().m_timeLastDailyRewardUnlocked, 0) << "no check fires";
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Manager().GetCoins(), 0);
  EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(DailyRewardTest, TheAdvertisementRouteOpensOncePerDay) {
  Start();
  EXPECT_TRUE(Manager().IsAbleToGetDailyRewardRV()) << "never taken";
  Manager().SetTimeSinceLastDailyRewardRVNow();
  EXPECT_EQ(Data().m_timeLastDailyRewardRV, NowStamp());
  // The clock is moved without running the manager's check, as this route depends only on the
  // stamp and the present time.
  m_clock->Advance(kDay - 1.0);
  EXPECT_FALSE(Manager().IsAbleToGetDailyRewardRV());
  EXPECT_NEAR(Manager().GetTimeSinceLastDailyRewardRV().TotalHours(), 24.0, 0.001);
  m_clock->Advance(1.0);
  EXPECT_TRUE(Manager().IsAbleToGetDailyRewardRV());
}

TEST_F(DailyRewardTest, AClockSetBackwardsUnlocksNothingUntilItPassesTheStampByADay) {
  Start();
  SetCalendar(0, 1, NowStamp());
  // The stamp now lies 10 days ahead. Five days later the difference is still -5 days, and six
  // more make it +1 day, which unlocks one reward.
  m_clock->SetUtcTicks(m_clock->UtcTicks() - 10 * engine::TimeSpan::TicksPerDay);
  Pass(kDay * 5);
  EXPECT_EQ(Data().m_dailyRewardCount, 1);
  EXPECT_LT(Manager().GetTimeSinceLastDailyRewardUnlocked().Ticks(), 0);
  Pass(kDay * 6);
  EXPECT_EQ(Data().m_dailyRewardCount, 2);
}

TEST_F(DailyRewardTest, ClaimingPlaysTheSoundMovesTheCalendarOnAndPays) {
  Start();
  // No time has passed since Start, so the count is still 0.
  Manager().ClaimNextDailyReward();
  EXPECT_TRUE(TakePlayed().empty()) << "nothing unlocked: no sound, no payout";
  EXPECT_EQ(Manager().GetCoins(), 0);

  SetCalendar(2, 2, NowStamp());
  // Reward 2 pays 30 coins; the state goes from index 2 with two waiting to index 3 with one.
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(TakePlayed(), (Strings{"claim_reward"}));
  EXPECT_EQ(Manager().GetCoins(), 30);
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 3);
  EXPECT_EQ(Data().m_dailyRewardCount, 1);
  ASSERT_FALSE(m_display.changes.empty());
  EXPECT_FLOAT_EQ(m_display.changes.back().delay, 0.0f);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a coin payout does not save";
}

TEST_F(DailyRewardTest, ASkinRewardIsUnlockedAndEquippedThroughTheSkinSystem) {
  // Both rewards name skin 3, so the second claim meets a skin that is already owned.
  m_gameData->m_dailyRewards[0] = {game::RewardType::Skin, 0, 3};
  m_gameData->m_dailyRewards[1] = {game::RewardType::Skin, 0, 3};
  Start();
  std::vector<std::string> sources;
  struct Listener final : helperkit::IEventListener {
    explicit Listener(std::vector<std::string>& out) : lines(out) {}
    void OnEvent(const helperkit::BaseEvent& e) override {
      // The cast holds because the listener is registered for this one event ID only.
      lines.push_back(static_cast<const helperkit::SkinUnlockedEvent&>(e).unlockSource);
    }
    std::vector<std::string>& lines;
  } listener(sources);
  helperkit::EventManager::AddListener(&listener, helperkit::SkinUnlockedEvent::ID);

  SetCalendar(0, 2, NowStamp());
  Manager().ClaimNextDailyReward();
  EXPECT_TRUE(System().HasUnlockedSkin(3));
  EXPECT_EQ(Manager().GetEquippedSkin(0), 3);
  EXPECT_TRUE(ReadRecord().m_unlockedSkinIndices->Contains(3)) << "the skin system saved it";
  helperkit::EventManager::Process(1.0f);
  EXPECT_EQ(sources, (Strings{"daily_reward"}));

  // The same skin again: the calendar moves on, nothing is paid.
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 2);
  // Processing once more gives a second event the chance to arrive; the list staying at one entry
  // shows that none was raised.
  helperkit::EventManager::Process(1.0f);
  EXPECT_EQ(sources.size(), 1u);
  // The listener is a local object, so it has to be removed before it goes out of scope.
  helperkit::EventManager::RemoveListener(&listener, helperkit::SkinUnlockedEvent::ID);
}

TEST_F(DailyRewardTest, RewardsArePaidOnlyWhenTheyStillMakeSense) {
  Start();
  struct Case {
    game::Reward reward;
    bool canGive;
    std::int64_t coinsAfter;
  };
  // The rows run in order on one record, so the coins add up and a skin paid in one row is owned
  // in the next. Reward type 7 passes CanGiveReward, yet GiveReward pays nothing for it and logs
  // an error.
  const Case cases[] = {
      {{game::RewardType::None, 50, 0}, false, 0},
      {{game::RewardType::Coins, 50, 0}, true, 50},
      {{game::RewardType::Skin, 0, 1}, true, 50},
      {{game::RewardType::Skin, 0, 1}, false, 50},  // owned since the line before
      {{game::RewardType::Skin, 0, 0}, false, 50},
      {{static_cast<game::RewardType>(7), 50, 0}, true, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Manager().CanGiveReward(c.reward), c.canGive) << static_cast<int>(c.reward.type);
    Manager().GiveReward(c.reward, "test", 0.5f);
    EXPECT_EQ(Manager().GetCoins(), c.coinsAfter) << static_cast<int>(c.reward.type);
  }
  EXPECT_TRUE(System().HasUnlockedSkin(1));
  EXPECT_EQ(Manager().GetEquippedSkin(0), 1);
  // Only the coin row reaches the coin display, with the delay passed to GiveReward.
  ASSERT_EQ(m_display.changes.size(), 1u);
  EXPECT_EQ(m_display.changes[0].amountAdded, 50);
  EXPECT_FLOAT_EQ(m_display.changes[0].delay, 0.5f);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "invalid reward type: 7"));
}

TEST_F(DailyRewardTest, WithoutATuningRecordThereIsNoCalendarAndNothingIsLost) {
  // Without the tuning data the calendar's length is unknown. It then counts as fully claimed,
  // which stops unlocking and claiming, while the saved index and count stay as they were loaded.
  m_gameData.reset();
  game::SaveData saved;
  saved.m_dailyRewardStartIndex = 4;
  saved.m_dailyRewardCount = 2;
  WriteRecord(saved);
  Start();
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 4) << "an unknown calendar clamps nothing";
  EXPECT_EQ(Data().m_dailyRewardCount, 2);
  EXPECT_TRUE(Manager().HasClaimedAllDailyRewards());
  Pass(kDay);
  Manager().ClaimNextDailyReward();
  EXPECT_EQ(Data().m_dailyRewardStartIndex, 4);
  EXPECT_EQ(Data().m_dailyRewardCount, 2);
}

}  // namespace
