/*
 * Checks the rules for owning, equipping, buying and unlocking skins against one fixed table of
 * eleven. The fixture joins a SkinSystem to that table, to save data that counts its saves and to
 * a log of raised events, so each test can compare state, number of saves and announcements after
 * a call. Many tests run a list of cases on the same system without resetting it, so later rows
 * depend on what earlier rows unlocked, and their order matters. The last test leaves out the save
 * data and expects nothing to be owned.
 */
#include "helper_kit/skins/SkinSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "helper_kit/EventManager.h"
#include "tests/helper_kit/skins/SkinTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using helperkit::SkinFlags;

// The catalogue the rules are checked against.
//   0 character, page 0, no route (the starting skin)
//   1 character, page 0, coins 100
//   2 character, page 0, 3 advertisements
//   3 character, page 1, coins 500, needs 5 completed levels
//   4 character, page 1, premium
//   5 arrow, page 0, no route
//   6 arrow, page 0, coins 50
//   7 arrow, page 0, advertisements with a count of 0
//   8 character, page 1, outside link and coins 300
//   9 character, page 1, reserved route
//  10 character, page 2, coins 10, needs 8 completed levels
std::vector<pftest::SkinTestEntry> SkinSystemTestEntries() {
  // The position in the list is the skin index that the tests use, so new entries belong at the
  // end. The columns are category (0 character, 1 arrow), page, route flags, coin price, completed
  // levels needed and advertisement count. Adding an entry also changes the expected lists and the
  // totals of 11.
  return {
      {0, 0, SkinFlags::None, 0, 0, 0},
      {0, 0, SkinFlags::BuyWithCoins, 100, 0, 0},
      {0, 0, SkinFlags::WatchRV, 0, 0, 3},
      {0, 1, SkinFlags::BuyWithCoins, 500, 5, 0},
      {0, 1, SkinFlags::SpecialPopup2, 0, 0, 0},
      {1, 0, SkinFlags::None, 0, 0, 0},
      {1, 0, SkinFlags::BuyWithCoins, 50, 0, 0},
      {1, 0, SkinFlags::WatchRV, 0, 0, 0},
      {0, 1, SkinFlags::SpecialPopup1 | SkinFlags::BuyWithCoins, 300, 0, 0},
      {0, 1, SkinFlags::SpecialPopup3, 0, 0, 0},
      {0, 2, SkinFlags::BuyWithCoins, 10, 8, 0},
  };
}

// Holds the save data and event log beside the system under test. Ownership starts with skins 0
// and 5, the one without a route in each category, and both are equipped.
class SkinSystemTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The event manager is reached through static calls and outlives a single test, so it is reset
    // before the log is made and again in TearDown, after the log is gone.
    helperkit::EventManager::Reset();
    m_table = pftest::MakeSkinTable(SkinSystemTestEntries());
    m_save = std::make_unique<pftest::SkinTestSaveData>(m_table);
    m_save->unlocked.Add(0);
    m_save->unlocked.Add(5);
    m_save->arrow = 5;
    m_events = std::make_unique<pftest::SkinEventLog>();
    m_system = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_system->SetSkinTable(m_table);
    // The system gets a plain pointer while the fixture keeps ownership. GoogleTest destroys the
    // fixture's members after TearDown, so the save data is still there during it.
    m_system->Create(m_save.get(), nullptr);
  }
  void TearDown() override {
    m_events.reset();
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }

  helperkit::SkinSystem& System() { return *m_system; }
  pftest::SkinTestSaveData& Save() { return *m_save; }
  // Taking the events also empties the log, so each call returns just what was raised since the
  // previous one. Tests call it and drop the result to discard events from their preparation.
  std::vector<std::string> Events() { return m_events->Take(); }

 private:
  std::shared_ptr<helperkit::SkinTable> m_table;
  std::unique_ptr<pftest::SkinTestSaveData> m_save;
  std::unique_ptr<pftest::SkinEventLog> m_events;
  helperkit::SkinSystem* m_system = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(SkinSystemTest, CreateMakesTheInstanceAndADestroyedSystemLeavesNone) {
  EXPECT_EQ(helperkit::SkinSystem::Instance(), &System());
  // The object is destroyed at once, not at the end of a frame, so the next line can already check
  // the instance. After this m_system points to a destroyed component and must not be used again.
  engine::DestroyImmediate(&System().GetGameObject());
  EXPECT_EQ(helperkit::SkinSystem::Instance(), nullptr);
}

TEST_F(SkinSystemTest, UnlockingAddsOwnershipOnceAndAnnouncesIt) {
  struct Case {
    int skin;
    bool owned;
    int saves;
    Lines events;
  };
  // The rows share one system: the second repeats the first to show that a known skin causes
  // neither a save nor an event. Index 11 is the first one past the table, whose last index is 10.
  const Case cases[] = {
      {1, true, 1, {"unlock 1 skin_selection_buy"}},
      {1, true, 0, {}},  // already owned: no save, no event
      {0, true, 0, {}},
      {-1, false, 0, {}},
      {11, false, 0, {}},  // outside the table: never owned
  };
  for (const Case& c : cases) {
    const int savesBefore = Save().saves;
    System().UnlockSkin(c.skin, "skin_selection_buy");
    EXPECT_EQ(System().HasUnlockedSkin(c.skin), c.owned) << c.skin;
    EXPECT_EQ(Save().saves - savesBefore, c.saves) << c.skin;
    EXPECT_EQ(Events(), c.events) << c.skin;
  }
  EXPECT_EQ(Save().unlocked.Items(), (std::vector<std::int32_t>{0, 5, 1})) << "in the order of unlocking";
  EXPECT_EQ(Save().character, 0) << "unlocking does not equip";
}

// Equipping writes the slot of the skin's own category and leaves the other one alone: skin 6
// changes the arrow from 5 to 6 while the character stays 1. A save happens only when the slot
// changes, but the event is raised on every success.
TEST_F(SkinSystemTest, EquippingNeedsOwnershipAndFillsTheSkinsOwnCategory) {
  System().UnlockSkin(6, "x");
  System().UnlockSkin(1, "x");
  // Drops the two unlock events, which would otherwise show up in the first case.
  Events();
  struct Case {
    int skin;
    bool result;
    int character;
    int arrow;
    int saves;
    Lines events;
  };
  const Case cases[] = {
      {2, false, 0, 5, 0, {}},  // not owned
      {42, false, 0, 5, 0, {}},        {1, true, 1, 5, 1, {"equip 1"}},
      {1, true, 1, 5, 0, {"equip 1"}},  // already equipped: announced again, not saved
      {6, true, 1, 6, 1, {"equip 6"}}, {0, true, 0, 6, 1, {"equip 0"}},
  };
  for (const Case& c : cases) {
    const int savesBefore = Save().saves;
    EXPECT_EQ(System().EquipSkin(c.skin), c.result) << c.skin;
    EXPECT_EQ(Save().character, c.character) << c.skin;
    EXPECT_EQ(Save().arrow, c.arrow) << c.skin;
    EXPECT_EQ(Save().saves - savesBefore, c.saves) << c.skin;
    EXPECT_EQ(Events(), c.events) << c.skin;
  }
  EXPECT_EQ(System().GetEquippedSkin(1), 6);
}

TEST_F(SkinSystemTest, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt) {
  struct Case {
    int skin;
    std::int64_t coins;
    bool result;
    std::int64_t coinsAfter;
    bool owned;
  };
  // Coins are set afresh for each row but ownership carries over, so the second row fails although
  // 500 coins cover the price of 100: the first row already bought skin 1.
  const Case cases[] = {
      {1, 100, true, 0, true},     // exactly the price
      {1, 500, false, 500, true},  // owned already
      {6, 49, false, 49, false},   // one short
      {6, 51, true, 1, true},
      {3, 500, true, 0, true},        // the level requirement does not hold back a purchase
      {2, 1000, false, 1000, false},  // no coin route
      {-3, 1000, false, 1000, false},
      {99, 1000, false, 1000, false},
  };
  for (const Case& c : cases) {
    Save().coins = c.coins;
    const int savesBefore = Save().saves;
    // Must be asked before buying, because a successful purchase makes the skin owned and the
    // answer would then be false.
    EXPECT_EQ(System().CanBuySkinWithCoins(c.skin), c.result) << c.skin;
    EXPECT_EQ(System().BuySkin(c.skin, "skin_selection_buy"), c.result) << c.skin;
    EXPECT_EQ(Save().coins, c.coinsAfter) << c.skin;
    EXPECT_EQ(System().HasUnlockedSkin(c.skin), c.owned) << c.skin;
    EXPECT_EQ(Save().saves - savesBefore, c.result ? 1 : 0) << "the unlock saves the spent coins with it";
  }
  EXPECT_EQ(Events(), (Lines{"unlock 1 skin_selection_buy", "unlock 6 skin_selection_buy",
                             "unlock 3 skin_selection_buy"}));
  EXPECT_EQ(Save().character, 0) << "buying does not equip";
}

// The cheapest coin price is 10, for skin 10, so 9 coins buy nothing. Once that skin is owned the
// next cheapest is arrow skin 6 at 50.
TEST_F(SkinSystemTest, CanBuyAnySkinLooksAtEveryCategory) {
  Save().coins = 9;
  EXPECT_FALSE(System().CanBuyAnySkin());
  Save().coins = 10;
  EXPECT_TRUE(System().CanBuyAnySkin()) << "skin 10 costs 10, whatever its level requirement";
  System().UnlockSkin(10, "x");
  EXPECT_FALSE(System().CanBuyAnySkin());
  Save().coins = 50;
  EXPECT_TRUE(System().CanBuyAnySkin()) << "the arrow skin 6";
}

TEST_F(SkinSystemTest, AdvertisementCountsUnlockAndEquipAtTheSkinsThreshold) {
  // Skin 7 needs at least one advertisement although its count is 0; skin 2 needs three.
  System().AddRVWatchCount(7, "rv_skin_selection_watch_count");
  EXPECT_TRUE(System().HasUnlockedSkin(7));
  EXPECT_EQ(Save().arrow, 7);
  EXPECT_EQ(Events(), (Lines{"unlock 7 rv_skin_selection_watch_count", "equip 7"}));

  for (int call = 1; call <= 2; ++call) {
    const int savesBefore = Save().saves;
    System().AddRVWatchCount(2, "rv_skin_selection_watch_count");
    EXPECT_EQ(Save().watchCounts[2], call);
    EXPECT_FALSE(System().HasUnlockedSkin(2));
    EXPECT_EQ(Save().saves, savesBefore + 1)
        << "a watched advertisement is saved at once, so a kill keeps it";
  }
  EXPECT_TRUE(Events().empty());
  // The third call brings the count to the 3 that skin 2 asks for, so the unlock and then the
  // equip follow in that order.
  System().AddRVWatchCount(2, "rv_skin_selection_watch_count");
  EXPECT_TRUE(System().HasUnlockedSkin(2));
  EXPECT_EQ(Save().character, 2);
  EXPECT_EQ(Events(), (Lines{"unlock 2 rv_skin_selection_watch_count", "equip 2"}));

  // A skin without the advertisement route needs none: one call unlocks it.
  System().AddRVWatchCount(1, "x");
  EXPECT_TRUE(System().HasUnlockedSkin(1));
  Events();

  // On an owned skin the count still rises and reaching the threshold equips it, with no second unlock.
  System().EquipSkin(0);
  // Ownership stays while the count goes back to 0, which sets up the case of an owned skin
  // reaching its threshold again. Skin 0 was equipped first so that the change to skin 2 can be
  // seen.
  Save().watchCounts[2] = 0;
  Events();
  System().AddRVWatchCount(2, "x");
  System().AddRVWatchCount(2, "x");
  EXPECT_EQ(Save().character, 0);
  System().AddRVWatchCount(2, "x");
  EXPECT_EQ(Save().watchCounts[2], 3);
  EXPECT_EQ(Save().character, 2);
  EXPECT_EQ(Events(), (Lines{"equip 2"}));
}

// A candidate must be locked, have its level requirement met and use no route besides coins. Skin
// 8 can be bought with coins but also has an outside link, so it is left out. The requirement is
// inclusive: skin 3 needs 5 levels and appears at 5, not at 4.
TEST_F(SkinSystemTest, RandomUnlockCandidatesAreTheLockedSkinsWithoutARouteOfTheirOwn) {
  struct Case {
    int category;
    int subCategory;
    int completed;
    std::vector<int> candidates;
  };
  const Case cases[] = {
      {0, 0, 0, {1}},                  // 0 owned, 2 needs advertisements
      {0, 1, 4, {}},                   // 3 needs 5 levels; 4, 8 and 9 have routes of their own
      {0, 1, 5, {3}}, {1, 0, 0, {6}},  // 7 needs advertisements
      {0, 2, 7, {}},  {0, 2, 8, {10}}, {0, 3, 99, {}},  // an empty page
  };
  for (const Case& c : cases) {
    Save().completed = c.completed;
    EXPECT_EQ(System().GetSkinsForRandomUnlock(c.category, c.subCategory), c.candidates)
        << c.category << "/" << c.subCategory << " at " << c.completed;
    EXPECT_EQ(System().HasSkinsToUnlockRandom(c.category, c.subCategory), !c.candidates.empty());
  }
  // A page whose locked skins all need advertisements allows no random unlock.
  System().UnlockSkin(6, "x");
  // More than enough coins, so the refusal can only come from the lack of a candidate: skin 7 is
  // the last locked one on the page.
  Save().coins = 1000000;
  EXPECT_FALSE(System().IsAbleToUnlockRandom(1, 0));
}

// The number of owned skins on the page picks the price, held at the last entry when the table
// runs out, and the page's surcharge is added. After skin 4 is unlocked page 1 has one owned skin,
// so the price is entry 1 plus 250, or 1250. With 3, 8 and 9 as well there are four, past the last
// index 3, so it stays at 4000 + 250.
TEST_F(SkinSystemTest, RandomUnlockPriceFollowsTheOwnedSkinsOfThePage) {
  helperkit::SkinUnlockRandomCosts characters;
  characters.m_unlockRandomCosts = {500, 1000, 2000, 4000};
  characters.m_unlockRandomCostToAddBySubCategory = {0, 250};
  helperkit::SkinUnlockRandomCosts arrows;
  arrows.m_unlockRandomCosts = {70, 80};
  // The position in this list is the category, so characters come first and arrows second.
  // Category 2 has no entry and costs 0.
  System().SetUnlockRandomCostsPerCategory({characters, arrows});
  struct Case {
    std::vector<int> unlock;
    int category;
    int subCategory;
    int price;
  };
  const Case cases[] = {
      {{}, 0, 0, 1000},         // skin 0 owned on page 0
      {{}, 0, 1, 500 + 250},    // nothing owned on page 1
      {{4}, 0, 1, 1000 + 250},  // owned by any route counts
      {{3, 8, 9}, 0, 1, 4000 + 250},
      {{}, 0, 2, 500},  // no surcharge entry for page 2
      {{}, 1, 0, 80},   // skin 5 owned; an empty surcharge table adds nothing
      {{6}, 1, 0, 80},  // past the table's end the last price holds
      {{7}, 1, 0, 80},
      {{}, 2, 0, 0},  // a category without prices
  };
  for (const Case& c : cases) {
    for (int skin : c.unlock) {
      System().UnlockSkin(skin, "x");
    }
    EXPECT_EQ(System().GetCurrentUnlockRandomCost(c.category, c.subCategory), c.price)
        << c.category << "/" << c.subCategory;
  }
  Save().coins = 4249;
  Save().completed = 10;
  System().UnlockSkin(10, "x");
  EXPECT_FALSE(System().IsAbleToUnlockRandom(0, 1)) << "no candidate left on page 1";
  Save().coins = 1000;
  // Page 0 still has just skin 0 owned, so the price is 1000 and a balance of exactly that is
  // enough, while 999 is not.
  EXPECT_TRUE(System().IsAbleToUnlockRandom(0, 0)) << "skin 1 for 1000";
  Save().coins = 999;
  EXPECT_FALSE(System().IsAbleToUnlockRandom(0, 0));
}

TEST_F(SkinSystemTest, TheNextSkinByProgressIsTheNearestLevelRequirement) {
  struct Case {
    int completed;
    std::vector<int> unlock;
    int levelStep;
    int skin;
    float progress;
    float prevProgress;
  };
  // With 7 levels completed and a step of 5, the bar stands 2 past 5, giving 2 / 5 = 0.4, and 1 /
  // 5 = 0.2 for one level earlier. At 5 the bar is full, 1.0 after 4 / 5 = 0.8, and does not fall
  // back to 0. Skin 10 stays owned from the fifth row on, but the last row still finds skin 3,
  // whose requirement lies ahead again.
  const Case cases[] = {
      {0, {}, 5, 3, 0.0f, 0.0f},  // requirements 5 (skin 3) and 8 (skin 10)
      {5, {}, 5, 3, 1.0f, 0.8f},  // a requirement equal to the count still counts
      {7, {}, 5, 10, 0.4f, 0.2f},   {10, {}, 5, -1, 0.0f, 0.0f},  // every requirement passed
      {6, {10}, 5, -1, 0.0f, 0.0f}, {1, {}, 0, 3, 1.0f, 0.0f},    // a step below 1 counts as 1
  };
  for (const Case& c : cases) {
    Save().completed = c.completed;
    for (int skin : c.unlock) {
      System().UnlockSkin(skin, "x");
    }
    // Values that no case expects, so a match proves that both outputs are written, even when no
    // skin is found and the result is -1.
    float progress = -1.0f;
    float prevProgress = -1.0f;
    EXPECT_EQ(System().GetNextSkinToUnlockViaProgress(progress, prevProgress, c.levelStep), c.skin)
        << c.completed;
    EXPECT_FLOAT_EQ(progress, c.progress) << c.completed;
    EXPECT_FLOAT_EQ(prevProgress, c.prevProgress) << c.completed;
  }
}

TEST_F(SkinSystemTest, ThePremiumGrantUnlocksTheFirstPremiumSkinOnceWithoutEquipping) {
  EXPECT_EQ(System().GrantPremiumSkin(), 4);
  EXPECT_TRUE(System().HasUnlockedSkin(4));
  EXPECT_EQ(Save().character, 0);
  EXPECT_EQ(Events(), (Lines{"unlock 4 premium_grant"}));
  // The index is returned again although the skin is already owned, so a caller cannot tell from
  // the result whether this call granted it. The empty event list shows that it did not.
  EXPECT_EQ(System().GrantPremiumSkin(), 4);
  EXPECT_TRUE(Events().empty()) << "a later run changes nothing";

  auto plain = pftest::MakeSkinTable({{0, 0, SkinFlags::None, 0, 0, 0}, {1, 0, SkinFlags::WatchRV, 0, 0, 1}});
  // Swaps the table on a system that is already set up; the new one has no premium skin, so the
  // grant returns -1 and saves nothing.
  System().SetSkinTable(plain);
  const int savesBefore = Save().saves;
  EXPECT_EQ(System().GrantPremiumSkin(), -1);
  EXPECT_EQ(Save().saves, savesBefore);
}

TEST_F(SkinSystemTest, ListsWalkTheTableInIndexOrder) {
  System().UnlockSkin(8, "x");
  System().UnlockSkin(3, "x");
  // The stored list keeps the order of unlocking, 8 before 3, while the filtered lists below walk
  // the table and give 3 before 8. Code that needs index order must not use the stored list.
  EXPECT_EQ(System().GetUnlockedSkinIndices().Items(), (std::vector<std::int32_t>{0, 5, 8, 3}));
  EXPECT_EQ(System().GetUnlockedSkinIndices(0), (std::vector<int>{0, 3, 8}));
  EXPECT_EQ(System().GetUnlockedSkinIndices(0, 1), (std::vector<int>{3, 8}));
  // Together with the four owned skins 0, 3, 5 and 8 these seven make up the whole table of 11.
  EXPECT_EQ(System().GetLockedSkinIndices(), (std::vector<int>{1, 2, 4, 6, 7, 9, 10}));
  EXPECT_EQ(System().GetLockedSkinIndices(1), (std::vector<int>{6, 7}));
  EXPECT_EQ(System().GetLockedSkinIndices(0, 1), (std::vector<int>{4, 9}));
  EXPECT_EQ(System().GetTotalSkinIndices().size(), 11u);
  EXPECT_EQ(System().GetTotalSkinIndices(1), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(System().GetTotalSkinIndices(0, 2), (std::vector<int>{10}));
  EXPECT_EQ(System().GetSkinPrefab(99), nullptr);
  ASSERT_NE(System().GetSkinPrefab(3), nullptr);
  EXPECT_EQ(System().GetSkinPrefab(3)->GetGameObject().GetName(), "Skin3");
  EXPECT_EQ(System().GetSkinData(-1).m_name, "") << "a blank record outside the table";
}

class SkinSystemWithoutSaveDataTest : public pftest::EngineTest {};

TEST_F(SkinSystemWithoutSaveDataTest, NothingIsOwnedOrChanged) {
  // Create is left out on purpose, so the system has a table but no save data. Questions must then
  // answer false or -1, and changes must do nothing instead of failing.
  auto* system = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
  system->SetSkinTable(pftest::MakeSkinTable(SkinSystemTestEntries()));
  EXPECT_FALSE(system->HasUnlockedSkin(0));
  system->UnlockSkin(1, "x");
  EXPECT_FALSE(system->HasUnlockedSkin(1));
  EXPECT_FALSE(system->EquipSkin(0));
  EXPECT_FALSE(system->BuySkin(1, "x"));
  EXPECT_EQ(system->GetEquippedSkin(0), -1);
  // Even the starting skins 0 and 5 count as locked, since ownership is read from save data.
  EXPECT_EQ(system->GetLockedSkinIndices().size(), 11u);
  EXPECT_EQ(helperkit::SkinSystem::Instance(), nullptr) << "only Create makes the instance";
}

}  // namespace
