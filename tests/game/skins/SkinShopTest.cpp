/*
 * Drives the shipped strip and grid shop windows over a small scripted catalogue, so that prices,
 * level requirements and advertisement counts are known exactly. The fixture links a skin table,
 * an in-memory save record and a skin system; tests change the record directly, run a frame so
 * that the window refreshes, then act through tiles, buttons or handlers and read the result back
 * from the system, the record and the widgets. Waits are counted in frames of 1/60 s. Several
 * tests run their cases in order on one record, so a later case builds on what an earlier one
 * bought or unlocked.
 */
#include "helper_kit/skins/UISkinUnlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/skins/SkinElementExtensions.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/UISkinElement.h"
#include "tests/game/save/SaveManagerTestSupport.h"
#include "tests/game/support/GameUiContentTest.h"
#include "tests/helper_kit/skins/SkinTestSupport.h"

namespace {

using helperkit::SkinFlags;
using helperkit::UISkinElement;
using helperkit::UISkinUnlock;

// The scripted catalogue the shipped shop windows are driven with:
//   0 character, page 0, no route (owned, equipped)
//   1 character, page 0, coins 100
//   2 character, page 0, coins 300, needs 2 completed levels
//   3 character, page 0, 3 advertisements
//   4 character, page 1, no route
//   5 character, page 1, coins 50
//   6 arrow, page 0, no route (owned, equipped)
//   7 arrow, page 0, coins 40
//   8 arrow, page 0, 1 advertisement, needs 5 completed levels
struct ShopSkin {
  int category;
  int subCategory;
  SkinFlags flags;
  int cost;
  int levels;
  int ads;
};
// A row's position is its skin index, and the tests use those indices as plain numbers, so a new
// row belongs at the end or the numbers after it shift. Equipping and prices go by category: 0 for
// characters, 1 for arrows.
const ShopSkin kShopSkins[] = {
    {0, 0, SkinFlags::None, 0, 0, 0},           {0, 0, SkinFlags::BuyWithCoins, 100, 0, 0},
    {0, 0, SkinFlags::BuyWithCoins, 300, 2, 0}, {0, 0, SkinFlags::WatchRV, 0, 0, 3},
    {0, 1, SkinFlags::None, 0, 0, 0},           {0, 1, SkinFlags::BuyWithCoins, 50, 0, 0},
    {1, 0, SkinFlags::None, 0, 0, 0},           {1, 0, SkinFlags::BuyWithCoins, 40, 0, 0},
    {1, 0, SkinFlags::WatchRV, 0, 5, 1},
};

class SkinShopTest : public pftest::GameUiContentTest {
 protected:
  void SetUp() override {
    pftest::GameUiContentTest::SetUp();
    std::string kinds;
    for (const ShopSkin& s : kShopSkins) {
      // One letter for each row gives "CCCCCCAAA", so the table has the same length and order as
      // the rows copied into it below.
      kinds += s.category == 0 ? 'C' : 'A';
    }
    m_table = pftest::MakeGameSkinTable(kinds);
    for (size_t i = 0; i < std::size(kShopSkins); ++i) {
      helperkit::SkinData& d = m_table->m_dataArray[i];
      d.m_subCategory = kShopSkins[i].subCategory;
      d.m_flags = kShopSkins[i].flags;
      d.m_costCoins = kShopSkins[i].cost;
      d.m_requiredCompletedLevelCount = kShopSkins[i].levels;
      d.SetRVWatchCount(kShopSkins[i].ads);
    }
    m_save = std::make_unique<pftest::SkinTestSaveData>(m_table);
    // One owned and equipped skin in each category. These two also count towards the random unlock
    // price, which rises with the owned skins of a page.
    m_save->unlocked.Add(0);
    m_save->unlocked.Add(6);
    m_save->character = 0;
    m_save->arrow = 6;
    m_system = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_system->SetSkinTable(m_table);
    // Characters: 100, 200, 300, ... by owned skins of the page, page 1 adds 25; arrows 10, 20, ...
    m_system->SetUnlockRandomCostsPerCategory({{{100, 200, 300, 400, 500}, {0, 25}}, {{10, 20, 30, 40}, {}}});
    // Shown level numbers are the requirement plus this offset: skin 2 needs 2 completed levels
    // and reads "3".
    m_system->SetRequiredLevelOffset(1);
    // Comes last, once the table, prices and record are filled in. The system gets a plain
    // pointer, and the fixture keeps ownership of the record.
    m_system->Create(m_save.get(), nullptr);
  }

  /// Opens a shipped shop window as the HUD does and runs its first frame.
  UISkinUnlock& OpenShop(const std::string& path) {
    UISkinUnlock* shop = Open<UISkinUnlock>(path);
    shop->Enable();
    // The window needs a frame before its tiles and texts can be read.
    RunFrames(1);
    return *shop;
  }
  UISkinUnlock& CharacterShop() { return OpenShop("ui/skin_shop"); }
  // This window opens on the arrows, so tests that want characters here click category 0 first.
  UISkinUnlock& PusherShop() { return OpenShop("ui/pusher_shop"); }

  static UISkinElement& Tile(UISkinUnlock& shop, int skin) {
    // Indexed by skin, not by place on the page. Tiles of other pages and categories stay in the
    // list while hidden, so their state can be checked as well.
    return *shop.GetElements()[static_cast<size_t>(skin)];
  }
  static bool Shown(const engine::Component* c) {
    return c != nullptr && c->GetGameObject().IsActiveInHierarchy();
  }
  // Shown comes first and is false for null, so the button is dereferenced only when there is one.
  static bool Usable(const engine::Ref<engine::Button>& b) { return Shown(b.Get()) && b->IsInteractable(); }
  /// Selects `skin` in a strip (as a scroll button would) and refreshes.
  void Select(int skin) {
    m_system->SetSelectedSkinIndex(skin);
    RunFrames(1);
  }

  std::shared_ptr<helperkit::SkinTable> m_table;
  std::unique_ptr<pftest::SkinTestSaveData> m_save;
  helperkit::SkinSystem* m_system = nullptr;
};

TEST_F(SkinShopTest, EveryTileShowsItsStateFromTheSkinSystem) {
  // One level short of what skin 2 needs, so its level badge has to show.
  m_save->completed = 1;
  UISkinUnlock& shop = CharacterShop();
  struct Case {
    int skin;
    bool shown, unlocked, equipped, levelRequired, rvActive;
  };
  const Case cases[] = {
      {0, true, true, true, false, false},   {1, true, false, false, false, false},
      {2, true, false, false, true, false},  // needs 2 levels, 1 completed
      {3, true, false, false, false, true},  {4, false, false, false, false, false},
      {6, false, true, false, false, false},  // arrows: another category's equipped skin
      {8, false, false, false, true, false},  // the level badge hides the advertisement badge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin));
    UISkinElement& tile = Tile(shop, c.skin);
    // Looks at the tile's own switch, since that is what the shop sets for the page, whatever the
    // state of its parents.
    EXPECT_EQ(tile.GetGameObject().IsActiveSelf(), c.shown);
    EXPECT_EQ(tile.GetUnlocked(), c.unlocked);
    EXPECT_EQ(tile.GetEquipped(), c.equipped);
    EXPECT_EQ(tile.GetShowLevelRequired(), c.levelRequired);
    EXPECT_EQ(tile.GetRVactive(), c.rvActive);
  }
  EXPECT_EQ(shop.m_textCurrentCoins->GetText(), "0");
  // Counts the whole catalogue, not the page: skins 0 and 6 out of nine.
  EXPECT_EQ(shop.m_textNumSkinsUnlocked->GetText(), "2/9 OWNED");

  // Tabs: the current category's image takes the selected colour, its label the other one; page
  // tabs show for the characters' two pages only.
  const auto tabColour = [&](int c) {
    return shop.m_categories[static_cast<size_t>(c)].button->GetComponent<engine::Image>()->GetColor();
  };
  EXPECT_EQ(tabColour(0), shop.m_categorySelectedColor);
  EXPECT_EQ(tabColour(1), shop.m_categoryUnSelectedColor);
  EXPECT_EQ(shop.m_categories[0].button->GetGameObject().GetComponentInChildren<engine::Text>()->GetColor(),
            shop.m_categoryUnSelectedColor);
  EXPECT_TRUE(Shown(shop.m_subCategories[1].button.Get()));
  shop.OnClickedSubCategory(1);
  RunFrames(1);
  // Skin 5 is on the second page and skin 1 on the first, so exactly one of them may be active.
  EXPECT_TRUE(Tile(shop, 5).GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Tile(shop, 1).GetGameObject().IsActiveSelf());
  shop.OnClickedCategory(1);
  RunFrames(1);
  EXPECT_EQ(shop.GetSubCategoryIndex(), 0) << "the arrows have no pages";
  EXPECT_FALSE(Shown(shop.m_subCategories[0].button.Get()));
  EXPECT_EQ(tabColour(1), shop.m_categorySelectedColor);
  // The same tile read as not equipped in the table above, while the characters were the current
  // category.
  EXPECT_TRUE(Tile(shop, 6).GetEquipped());
}

TEST_F(SkinShopTest, AStripShowsTheButtonsOfTheSelectedSkinAndAGridNone) {
  // Exactly the price of skin 1 and 200 short of skin 2, which separates a buy button that is
  // shown from one that can be used.
  m_save->coins = 100;
  UISkinUnlock& strip = CharacterShop();
  struct Case {
    int skin;
    bool buy, buyUsable, ad, equip, equipUsable;
  };
  const Case cases[] = {
      {0, false, false, false, true, false},  // owned and equipped
      {1, true, true, false, false, false},   // exactly enough coins
      {2, true, false, false, false, false},  // too few
      {3, false, false, true, false, false},  // advertisements
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin));
    Select(c.skin);
    EXPECT_EQ(Shown(strip.m_buttonBuyWithCoins.Get()), c.buy);
    EXPECT_EQ(Usable(strip.m_buttonBuyWithCoins), c.buyUsable);
    EXPECT_EQ(Shown(strip.m_buttonRV.Get()), c.ad);
    EXPECT_EQ(Shown(strip.m_buttonEquip.Get()), c.equip);
    EXPECT_EQ(Usable(strip.m_buttonEquip), c.equipUsable);
    EXPECT_EQ(strip.m_textSkinName->GetText(), "Skin" + std::to_string(c.skin));
    EXPECT_EQ(Shown(strip.m_textCostCoins.Get()), c.skin == 1 || c.skin == 2) << "coin skins only";
    EXPECT_EQ(Shown(strip.m_textRequiredLevel.Get()), c.skin == 2) << "skins that need levels only";
  }
  Select(2);
  EXPECT_EQ(strip.m_textRequiredLevel->GetText(), "3") << "requirement 2 plus the offset";
  // Skin 1 has a neighbour on either side on its page, so both arrows show. Two steps right lead
  // over 2 to 3, where the right arrow goes although skins 4 and 5 exist on the next page.
  Select(1);
  EXPECT_TRUE(Shown(strip.m_buttonScrollLeft.Get()));
  EXPECT_TRUE(Shown(strip.m_buttonScrollRight.Get()));
  strip.OnClickedScrollRight();
  RunFrames(1);
  EXPECT_EQ(m_system->GetSelectedSkinIndex(), 2);
  strip.OnClickedScrollRight();
  RunFrames(1);
  EXPECT_FALSE(Shown(strip.m_buttonScrollRight.Get())) << "the page's last tile";
  strip.OnClickedClose();
  // Half a second for the closing window to finish before the next one opens.
  RunFrames(30);

  UISkinUnlock& grid = PusherShop();
  EXPECT_EQ(grid.GetCategoryIndex(), 1);
  // The grid has no use for these buttons: a click on a tile buys or equips directly.
  for (const engine::Component* hidden : {static_cast<engine::Component*>(grid.m_buttonBuyWithCoins.Get()),
                                          static_cast<engine::Component*>(grid.m_buttonRV.Get()),
                                          static_cast<engine::Component*>(grid.m_buttonEquip.Get())}) {
    EXPECT_FALSE(Shown(hidden));
  }
}

TEST_F(SkinShopTest, BuyingNeedsTheWholePriceInAStripAndInAGrid) {
  // In order: one coin too few, then exactly enough.
  struct Case {
    bool grid;
    int coins;
    bool bought;
  };
  const Case cases[] = {{false, 99, false}, {false, 100, true}, {true, 39, false}, {true, 40, true}};
  UISkinUnlock* shop = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid ? "grid" : "strip") + " with " + std::to_string(c.coins));
    // A window is opened for the first case and again when the kind changes, at the third; the
    // other cases reuse the open one.
    if (shop == nullptr || c.grid != (shop->GetCategoryType() == UISkinUnlock::CategoryType::GridClick)) {
      if (shop != nullptr) {
        shop->OnClickedClose();
        RunFrames(30);
      }
      shop = c.grid ? &PusherShop() : &CharacterShop();
    }
    m_save->coins = c.coins;
    // Skin 7 costs 40 and skin 1 costs 100, so each pair of cases lies one coin below the price
    // and right on it.
    const int skin = c.grid ? 7 : 1;
    if (c.grid) {
      Tile(*shop, skin).OnClicked();
    } else {
      Select(skin);
      // Pressed with 99 coins too, when the button is shown but must not lead to a purchase.
      shop->m_buttonBuyWithCoins->Press();
    }
    RunFrames(1);
    EXPECT_EQ(m_system->HasUnlockedSkin(skin), c.bought);
    EXPECT_EQ(m_save->coins, c.bought ? 0 : c.coins);
    // A purchase also equips the skin. A refused one leaves the skins from SetUp in place, 6 for
    // arrows and 0 for characters.
    EXPECT_EQ(m_system->GetEquippedSkin(c.grid ? 1 : 0), c.bought ? skin : (c.grid ? 6 : 0));
    if (c.grid && !c.bought) {
      // A grid tile has no disabled buy button to show that the coins are short, so the refused
      // click is answered by the tile's own animation.
      EXPECT_TRUE(
          Tile(*shop, skin).GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Error"));
    }
  }
}

TEST_F(SkinShopTest, AGridClickOnAnOwnedSkinEquipsIt) {
  // Added to the record directly, so the click finds the skin owned and has nothing to pay for.
  m_save->unlocked.Add(7);
  UISkinUnlock& grid = PusherShop();
  Tile(grid, 7).OnClicked();
  RunFrames(1);
  EXPECT_EQ(m_system->GetEquippedSkin(1), 7);
  EXPECT_TRUE(Tile(grid, 7).GetEquipped());
  EXPECT_FALSE(Tile(grid, 6).GetEquipped());
}

TEST_F(SkinShopTest, ARandomUnlockHopsOnRealTimeAndPaysThePriceFixedAtTheStart) {
  m_save->completed = 2;  // candidates on the first page: 1 and 2 (3 has a route of its own)
  m_save->coins = 400;    // the price: 200 (one skin of the page owned)
  UISkinUnlock& shop = PusherShop();
  shop.OnClickedCategory(0);
  RunFrames(1);
  EXPECT_EQ(shop.m_textUnlockRandomCost->GetText(), "200");
  ASSERT_TRUE(Usable(shop.m_buttonUnlockRandom));
  shop.m_buttonUnlockRandom->Press();
  ASSERT_TRUE(shop.IsUnlockRandomPlaying());

  // While it plays: no purchase, no tile click, no close, no second random unlock.
  RunFrames(2);
  EXPECT_FALSE(shop.m_buttonUnlockRandom->IsInteractable());
  // Skin 5 costs 50 and the record holds 400, so the refusal is not about money. The same goes for
  // the click on skin 1, which costs 100.
  EXPECT_FALSE(shop.BuySkin(5));
  Tile(shop, 1).OnClicked();
  shop.OnClickedClose();
  shop.OnClickedUnlockRandom();
  RunFrames(1);
  // Also shows that the price is not taken at the start; it leaves the record only with the final
  // pick.
  EXPECT_EQ(m_save->coins, 400);
  EXPECT_TRUE(shop.GetGameObject().IsActiveSelf());

  // 9 hops of 0.25 s and 1 s on the final pick: 3.25 s of real time (frames of 1/60 s).
  std::vector<int> picks;
  int frames = 4;
  // The limit of 400 frames keeps a run that never ends from hanging the test. A pick is noted
  // only when it changes, so with two candidates taking turns the list grows by one for each hop:
  // nine hops and the final pick make ten.
  while (shop.IsUnlockRandomPlaying() && frames < 400) {
    if (picks.empty() || picks.back() != shop.GetLastRandomPick()) {
      picks.push_back(shop.GetLastRandomPick());
    }
    RunFrames(1);
    ++frames;
  }
  // Nine hops of 15 frames and 60 on the final pick are 195 frames; the upper bound leaves a
  // little room for the frames at the start and the end.
  EXPECT_GE(frames, 195);
  EXPECT_LE(frames, 200);
  EXPECT_EQ(picks.size(), 10u) << "each hop goes to the other candidate";
  const int pick = shop.GetLastRandomPick();
  EXPECT_TRUE(pick == 1 || pick == 2);
  EXPECT_TRUE(m_system->HasUnlockedSkin(pick));
  // 400 less the 200 shown before the start. Either candidate costs the same here, whatever its
  // own coin price of 100 or 300.
  EXPECT_EQ(m_save->coins, 200);
  EXPECT_EQ(m_system->GetEquippedSkin(0), 0) << "a random unlock does not equip";
  EXPECT_FALSE(Shown(shop.m_highlight.Get()));
}

TEST_F(SkinShopTest, ARandomUnlockWithOneCandidateHopsTwiceAndThenPicksIt) {
  m_save->coins = 200;  // completed 0: skin 1 is the only candidate, at 200 (one skin of the page owned)
  UISkinUnlock& shop = PusherShop();
  shop.OnClickedCategory(0);
  RunFrames(1);
  shop.OnClickedUnlockRandom();
  RunFrames(1);
  EXPECT_EQ(shop.GetLastRandomPick(), 1);
  // Two hops of 15 frames, one second on the pick and two frames to spare: 92 frames, about a
  // second and a half.
  RunFrames(2 * 15 + 60 + 2);
  EXPECT_FALSE(shop.IsUnlockRandomPlaying());
  EXPECT_TRUE(m_system->HasUnlockedSkin(1));
  EXPECT_EQ(m_save->coins, 0);
}

TEST_F(SkinShopTest, ARandomUnlockSpendsNothingWhenItsPickWasTakenOrCannotBePaid) {
  // In order, on the first page: skin 1 is the only candidate and another route gives it during
  // the animation; then (two levels completed) skin 2 is, and the balance drops under its price.
  struct Case {
    const char* what;
    int completed;
    int pick;
    std::int64_t coins;
    bool ownPickMeanwhile;
    std::int64_t coinsMeanwhile;
  };
  // The second case relies on the first: with skins 0 and 1 owned by then, the page's price has
  // risen from 200 to 300, and skin 1 is no longer a candidate.
  const Case cases[] = {{"the pick owned by another route", 0, 1, 200, true, 200},
                        {"the balance gone", 2, 2, 300, false, 50}};
  UISkinUnlock& shop = PusherShop();
  shop.OnClickedCategory(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_save->completed = c.completed;
    m_save->coins = c.coins;
    // Lets the open shop take in the new level count and balance before the click.
    RunFrames(1);
    shop.OnClickedUnlockRandom();
    RunFrames(2);
    ASSERT_TRUE(shop.IsUnlockRandomPlaying());
    if (c.ownPickMeanwhile) {
      m_system->UnlockSkin(c.pick, "daily_reward");
    }
    m_save->coins = c.coinsMeanwhile;
    // Two seconds, more than the 90 frames that a run with one candidate takes.
    RunFrames(120);
    EXPECT_FALSE(shop.IsUnlockRandomPlaying());
    EXPECT_EQ(shop.GetLastRandomPick(), c.pick);
    // In the first case the balance stays at 200, so a skin that arrived by another route is not
    // paid for a second time.
    EXPECT_EQ(m_save->coins, c.coinsMeanwhile);
    EXPECT_EQ(m_system->HasUnlockedSkin(c.pick), c.ownPickMeanwhile);
  }
}

TEST_F(SkinShopTest, AFlungStripSelectsOnlyTilesOfThePageShown) {
  // The arrows are laid out in the strip first; their tiles keep those places once hidden, under
  // the tiles of the characters' second page, and come later in the list.
  UISkinUnlock& shop = CharacterShop();
  shop.OnClickedCategory(1);
  RunFrames(2);
  shop.OnClickedCategory(0);
  shop.OnClickedSubCategory(1);
  RunFrames(2);
  // Skins 4 and 5 are the two tiles of the characters' second page, so the page change has already
  // moved the selection there.
  EXPECT_TRUE(m_system->GetSelectedSkinIndex() == 4 || m_system->GetSelectedSkinIndex() == 5);
  engine::ScrollRect* strip =
      shop.m_categories[0].scrollViewObj->GetComponentInChildren<engine::ScrollRect>();
  ASSERT_NE(strip, nullptr);
  // Flung both ways and checked after each frame, because even a selection that lasts a single
  // frame would show the wrong skin in the shop.
  for (float velocity : {-4000.0f, 4000.0f, -4000.0f}) {
    strip->SetVelocity({velocity, 0});
    for (int frame = 0; frame < 40; ++frame) {
      RunFrames(1);
      const int selected = m_system->GetSelectedSkinIndex();
      ASSERT_TRUE(selected == 4 || selected == 5) << "selected " << selected;
    }
  }
}

TEST_F(SkinShopTest, ATilesAdvertisementButtonGoesOnceTheSkinIsOwnedByAnyRoute) {
  UISkinUnlock& shop = CharacterShop();
  RunFrames(1);
  auto* extensions = Tile(shop, 3).GetComponent<game::SkinElementExtensions>();
  ASSERT_NE(extensions, nullptr);
  ASSERT_NE(extensions->GetRVButton(), nullptr);
  EXPECT_EQ(extensions->GetRVButton()->m_rewardedTypeName, "rv_skin_watchcount_skin3");
  // Two of the three advertisements that skin 3 asks for: the count goes up, but the skin stays
  // locked and the button stays.
  extensions->OnRVReward();
  extensions->OnRVReward();
  EXPECT_EQ(m_save->watchCounts[3], 2);
  EXPECT_NE(extensions->GetRVButton(), nullptr);
  m_system->UnlockSkin(3, "daily_reward");
  RunFrames(1);
  EXPECT_EQ(extensions->GetRVButton(), nullptr) << "an owned tile's tap only equips";
  EXPECT_FALSE(Tile(shop, 3).GetRVactive());
}

TEST_F(SkinShopTest, EscapeClosesTheShopUnlessARandomUnlockPlays) {
  m_save->coins = 200;
  UISkinUnlock& shop = PusherShop();
  shop.OnClickedCategory(0);
  RunFrames(1);
  shop.OnClickedUnlockRandom();
  // Held down while the random unlock plays and released before it ends, so that the press further
  // down is a new one.
  Input().Key(engine::KeyCode::Escape, true);
  RunFrames(2);
  EXPECT_FALSE(shop.IsClosing());
  Input().Key(engine::KeyCode::Escape, false);
  // Two and a half seconds, enough for the run with skin 1 as its only candidate to finish and pay
  // its 200 coins.
  RunFrames(150);
  EXPECT_FALSE(shop.IsUnlockRandomPlaying());
  Input().Key(engine::KeyCode::Escape, true);
  RunFrames(30);
  EXPECT_FALSE(shop.GetGameObject().IsActiveSelf());
  EXPECT_FALSE(m_system->GetIsSkinUIActive());
  // An advertisement's reward arriving after the close starts nothing that could never end.
  m_save->completed = 2;  // skin 2 is a candidate
  // Proves that there is a candidate with the cost left aside, so when the reward starts nothing,
  // the reason is the closed window and not an empty page.
  ASSERT_TRUE(shop.IsAbleToUnlockRandomIgnoreCost(0, 0));
  shop.OnRVUnlockRandomReward();
  EXPECT_FALSE(shop.IsUnlockRandomPlaying());
  EXPECT_FALSE(GetLog().HasContaining(engine::LogLevel::Error, "Coroutine couldn't be started"));
}

// The tile's own rules, on the shipped grid tile.
TEST_F(SkinShopTest, ATileFillsItselfAndKeepsItsBadgesApart) {
  helperkit::SkinData data;
  data.m_name = "Tile";
  data.m_flags = SkinFlags::BuyWithCoins | SkinFlags::WatchRV;
  data.m_costCoins = 0;
  data.m_requiredCompletedLevelCount = 4;
  engine::GameObject* object =
      engine::Instantiate(*Content("ui/pusher_shop_tile"), Manager().GetParentOfElements());
  auto& tile = *object->GetComponent<UISkinElement>();
  // The data passed in differs from the catalogue's row 2, which costs 300 and needs 2 levels, so
  // the texts below show that the tile fills itself from its argument.
  tile.Create(2, data, nullptr);
  RunFrames(1);
  EXPECT_FALSE(Shown(tile.m_textCostCoins.Get())) << "price 0";
  EXPECT_EQ(tile.m_textLevelRequired->GetText(), "LVL 5");
  // The data sets no advertisement count, so it stands at one, with none watched yet.
  EXPECT_EQ(tile.m_textRVWatchCount->GetText(), "0/1");
  EXPECT_FALSE(tile.m_disableIfMaxRVIsOne->IsActiveSelf()) << "one advertisement needs no count";

  tile.SetShowLevelRequired(true);
  // Asked for after the level badge is on, so the later call does not win; the level badge does.
  tile.SetRVactive(true);
  EXPECT_FALSE(tile.GetRVactive()) << "never together with the level badge";
  // Owning hides the price for good: going back to locked does not switch the price objects on
  // again.
  tile.SetUnlocked(true);
  tile.SetUnlocked(false);
  EXPECT_FALSE(tile.m_buyObjs[0]->IsActiveSelf()) << "an owned skin's price does not come back";

  const engine::Vector3 normal = tile.GetDefaultScale();
  tile.SetSelected(true);
  RunFrames(60);
  // The scale moves towards its target over several frames, hence the second of waiting and the
  // tolerance. Both targets are factors of the default scale, so a tile authored at another size
  // keeps its proportions.
  EXPECT_NEAR(tile.m_objToScale->GetLocalScale().x, normal.x * tile.m_maxScale, 0.01f);
  tile.SetSelected(false);
  RunFrames(60);
  EXPECT_NEAR(tile.m_objToScale->GetLocalScale().x, normal.x * tile.m_minScale, 0.01f);

  // A tile authored without badges reads their states as off.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<UISkinElement>();
  // The setters must cope with missing badge objects, and the getters report what a badge shows
  // rather than the value last set.
  bare->Create(1, data, nullptr);
  bare->SetEquipped(true);
  bare->SetShowLevelRequired(true);
  EXPECT_FALSE(bare->GetEquipped());
  EXPECT_FALSE(bare->GetShowLevelRequired());
  EXPECT_FALSE(bare->GetRVactive());
}

}  // namespace
