/*
 * Taps tiles of both shipped shops in a launched game to check two special skins: one earned by
 * opening a link, the other a premium skin with markers for its locked and owned states. The
 * fixture puts a scripted URL opener and an event listener in place before the launch, so a tap
 * can be followed to the opened address, the delayed grant, the save file and the unlock event.
 * Skins are found by flag in the shipped table, and the address and delay come from the tuning
 * record, so no skin index or time is written down here.
 */
#include "game/skins/SkinElementExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameManagerData.h"
#include "game/SkinExtraData.h"
#include "game/save/SaveDataFile.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinTable.h"
#include "helper_kit/skins/SkinUnlockSources.h"
#include "helper_kit/skins/UISkinElement.h"
#include "helper_kit/skins/UISkinUnlock.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

using helperkit::SkinFlags;
using helperkit::UISkinElement;
using helperkit::UISkinUnlock;

/// Writes down every address it is asked to open and opens it only while `accept` is set.
class ShopScriptedUrlOpener final : public engine::IUrlOpener {
 public:
  bool Open(std::string_view url) override {
    // Copied into a string because the view need not outlive the call, and recorded before the
    // answer so that refused visits are counted too.
    asked.emplace_back(url);
    return accept;
  }
  std::vector<std::string> asked;
  bool accept = true;
};

struct ShopUnlockSources final : helperkit::IEventListener {
  // The cast goes without a type check because SetUp registers this listener for
  // SkinUnlockedEvent::ID alone; registering it for another event would make the cast invalid.
  void OnEvent(const helperkit::BaseEvent& e) override {
    const auto& unlocked = static_cast<const helperkit::SkinUnlockedEvent&>(e);
    byIndex.emplace_back(unlocked.skinIndex, unlocked.unlockSource);
  }
  std::vector<std::pair<int, std::string>> byIndex;
};

/// The game scene with the shipped catalogue and tuning record, a fresh save in the data folder
/// and the shipped shops; the URL opener is scripted.
class SkinElementExtensionsTest : public pftest::GameScreensTest,
                                  public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    auto opener = std::make_unique<ShopScriptedUrlOpener>();
    // Taken before the move: the engine owns the opener from then on, and the tests keep this
    // plain pointer to script it and read what it was asked.
    m_opener = opener.get();
    GetEngine().SetUrlOpener(std::move(opener));
    m_data = GetEngine().Assets()->Load<game::GameManagerData>("data/game_manager_data");
    m_table = GetEngine().Assets()->Load<helperkit::SkinTable>("skins/skin_table");
    ASSERT_TRUE(m_data && m_table);
    // The component and its table must be there before StartGame: no test calls Create on it, and
    // the launch is what ties it to the save and grants the premium skin.
    m_skins = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_skins->SetSkinTable(m_table);
    helperkit::EventManager::AddListener(&m_sources, helperkit::SkinUnlockedEvent::ID);
    StartGame({pftest::GameScreensLevel{}}, [this](game::GameUIManager& ui) {
      ui.m_skinSelectionPrefab = Template("ui/skin_shop");
      ui.m_skinSelectionPrefab2 = Template("ui/pusher_shop");
    });
    // The launch's own unlocks (the premium grant) are not the shop's.
    helperkit::EventManager::Process(1.0f);
    // The tests compare the whole list, so a leftover launch entry would make them fail.
    m_sources.byIndex.clear();
  }
  void TearDown() override {
    // The event manager was given a plain pointer to a member of this fixture, so it has to let go
    // of it before the fixture is destroyed.
    helperkit::EventManager::RemoveListener(&m_sources, helperkit::SkinUnlockedEvent::ID);
    pftest::GameScreensTest::TearDown();
  }

  /// The index of the only skin of the catalogue with `flag`.
  int OnlySkinWith(SkinFlags flag) const {
    // The checks are non-fatal because ASSERT cannot be used in a function that returns a value.
    // With no match the result is -1, with two it is the later one, and the test fails in both
    // cases.
    int found = -1;
    for (int i = 0; i < m_table->Count(); ++i) {
      if (m_table->m_dataArray[static_cast<size_t>(i)].HasFlag(flag)) {
        EXPECT_EQ(found, -1) << "a second skin with the flag: " << i;
        found = i;
      }
    }
    EXPECT_NE(found, -1);
    return found;
  }
  /// Opens the shop of the parameter (the strip or the grid) on the page of `skin` and returns
  /// that skin's tile.
  UISkinElement& OpenTileOf(int skin) {
    // Compared as text: the parameter is a plain char pointer, and == on two of those would
    // compare addresses.
    const bool grid = std::string_view(GetParam()) == "ui/pusher_shop";
    auto* shop = dynamic_cast<UISkinUnlock*>(Ui().ShowSkinSelection(grid));
    EXPECT_NE(shop, nullptr);
    Frame();
    const helperkit::SkinData& data = m_table->m_dataArray[static_cast<size_t>(skin)];
    shop->OnClickedCategory(data.m_category);
    shop->OnClickedSubCategory(data.m_subCategory);
    Frames(2);
    // The elements are indexed by skin over the whole catalogue, not by place on the page, so a
    // tile is found even when hidden; the next check shows that the two clicks brought up its
    // page.
    UISkinElement& tile = *shop->GetElements()[static_cast<size_t>(skin)];
    EXPECT_TRUE(tile.GetGameObject().IsActiveInHierarchy());
    return tile;
  }
  static void Tap(UISkinElement& tile) {
    engine::Button* button = tile.GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Without this, a test that expects a tap to do nothing would also pass on a dead button. A
    // failed ASSERT leaves only Tap, not the test that called it.
    ASSERT_TRUE(button->IsActiveAndEnabled() && button->IsInteractable()) << "the tile takes taps";
    button->Press();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& marker) {
    // A marker that is not set reads as not shown, the same as one that is switched off itself or
    // sits under an inactive parent.
    return marker.Get() != nullptr && marker->IsActiveInHierarchy();
  }
  bool SavedAsOwned(int skin) {
    // Reads the file on disk rather than the record in memory. The file must exist and load even
    // when the caller expects false, so "not saved as owned" cannot come from a missing save.
    game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(Save().FilePath());
    EXPECT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded) << loaded.error;
    return loaded.data.m_unlockedSkinIndices && loaded.data.m_unlockedSkinIndices->Contains(skin);
  }
  /// The follow-link skin's page, from the tuning record.
  std::string FollowLinkUrl(int skin) const {
    const game::SkinExtraData* extra =
        m_data->GetSkinExtraData(m_table->m_dataArray[static_cast<size_t>(skin)].m_name);
    EXPECT_NE(extra, nullptr);
    return extra != nullptr ? extra->followLinkUrl : std::string();
  }

  ShopScriptedUrlOpener* m_opener = nullptr;
  std::shared_ptr<helperkit::SkinTable> m_table;
  helperkit::SkinSystem* m_skins = nullptr;
  ShopUnlockSources m_sources;
};

TEST_P(SkinElementExtensionsTest, AFollowLinkTapOpensThePageOnceAndGivesTheSkinAfterTheDelayOfRealTime) {
  const int skin = OnlySkinWith(SkinFlags::SpecialPopup1);
  const std::string url = FollowLinkUrl(skin);
  ASSERT_EQ(url.rfind("https://", 0), 0u) << url;
  const float delay = m_data->m_skinUnlockByFollowLinkDelay;
  // The first wait below is the delay less half a second, which has to be positive.
  ASSERT_GT(delay, 0.5f);
  UISkinElement& tile = OpenTileOf(skin);
  auto& extensions = *tile.GetComponent<game::SkinElementExtensions>();
  EXPECT_TRUE(Shown(extensions.m_followLinkObj));
  ASSERT_FALSE(m_skins->HasUnlockedSkin(skin));

  Tap(tile);
  EXPECT_EQ(m_opener->asked, std::vector<std::string>{url});
  // Game time stands still meanwhile (a pause); the thanks for the visit still comes.
  helperkit::TimeScaleManager::Pause();
  // With a delay of 2 s, the second tap comes at 1.5 s, the skin is still locked at 1.75 s and
  // must be owned at 2.25 s.
  RunSeconds(delay - 0.5);
  Tap(tile);
  RunSeconds(0.25);
  EXPECT_EQ(m_opener->asked.size(), 1u) << "a second tap while the grant is pending opens nothing";
  EXPECT_FALSE(m_skins->HasUnlockedSkin(skin));
  EXPECT_FALSE(SavedAsOwned(skin));

  RunSeconds(0.5);
  helperkit::TimeScaleManager::Unpause();
  EXPECT_TRUE(m_skins->HasUnlockedSkin(skin));
  EXPECT_EQ(m_skins->GetEquippedSkin(m_table->m_dataArray[static_cast<size_t>(skin)].m_category), skin);
  EXPECT_TRUE(SavedAsOwned(skin));
  // Delivers what is still queued before the list is read. Comparing the whole list also proves
  // that the skin was announced once, with the follow-link source.
  helperkit::EventManager::Process(1.0f);
  EXPECT_EQ(m_sources.byIndex,
            (std::vector<std::pair<int, std::string>>{
                {skin, std::string(helperkit::SkinUnlockSources::kUnlockSkinViaFollowLink)}}));
  Frame();
  EXPECT_FALSE(Shown(extensions.m_followLinkObj));

  Tap(tile);
  RunSeconds(delay + 0.5);
  EXPECT_EQ(m_opener->asked.size(), 1u) << "an owned skin's tile does not open the page";
}

TEST_P(SkinElementExtensionsTest, APageThatDoesNotOpenGivesNothingAndATapLaterMayStillOpenIt) {
  const int skin = OnlySkinWith(SkinFlags::SpecialPopup1);
  const float delay = m_data->m_skinUnlockByFollowLinkDelay;
  UISkinElement& tile = OpenTileOf(skin);
  m_opener->accept = false;
  Tap(tile);
  EXPECT_EQ(m_opener->asked.size(), 1u);
  // Well past the moment at which an accepted visit would have given the skin.
  RunSeconds(delay + 1.0);
  EXPECT_FALSE(m_skins->HasUnlockedSkin(skin));
  EXPECT_FALSE(SavedAsOwned(skin));
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Warning, "could not be opened"));
  helperkit::EventManager::Process(1.0f);
  EXPECT_TRUE(m_sources.byIndex.empty());

  m_opener->accept = true;
  Tap(tile);
  EXPECT_EQ(m_opener->asked.size(), 2u) << "the refused visit left no grant pending";
  RunSeconds(delay + 0.25);
  EXPECT_TRUE(m_skins->HasUnlockedSkin(skin));
}

TEST_P(SkinElementExtensionsTest, ThePremiumTileShowsTheOwnedMarkerOnlyOnceTheSkinIsOwned) {
  const int premium = OnlySkinWith(SkinFlags::SpecialPopup2);
  const int plain = OnlySkinWith(SkinFlags::SpecialPopup1);
  ASSERT_TRUE(m_skins->HasUnlockedSkin(premium)) << "granted at launch";
  {
    SCOPED_TRACE("the shop's premium tile, owned");
    const auto& extensions = *OpenTileOf(premium).GetComponent<game::SkinElementExtensions>();
    EXPECT_FALSE(Shown(extensions.m_enableIfPremium));
    EXPECT_TRUE(Shown(extensions.m_enableIfPremiumUnlocked));
  }
  // The locked state never shows in a launched game (the grant comes first): a tile made on its
  // own, locked, then owned; a skin that is not premium shows neither marker.
  struct Case {
    int skin;
    bool unlocked;
    bool lockedMarker, ownedMarker;
  };
  const Case cases[] = {
      {premium, false, true, false},
      {premium, true, false, true},
      {plain, false, false, false},
      {plain, true, false, false},
  };
  // The tile templates are named after their shop, for example "ui/skin_shop_tile".
  const std::string tileTemplate = std::string(GetParam()) + "_tile";
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin) + (c.unlocked ? " owned" : " locked"));
    // Placed under the game's UI parent because Shown looks at the whole hierarchy: under an
    // inactive parent each marker would read as hidden.
    engine::GameObject* object = engine::Instantiate(*Template(tileTemplate), Ui().GetParentOfElements());
    auto& tile = *object->GetComponent<UISkinElement>();
    tile.Create(c.skin, m_table->m_dataArray[static_cast<size_t>(c.skin)], nullptr);
    Frame();
    const auto& extensions = *object->GetComponent<game::SkinElementExtensions>();
    // Checked before SetUnlocked, so the locked look has to come from Create itself.
    EXPECT_EQ(Shown(extensions.m_enableIfPremium), c.skin == premium) << "a fresh tile is locked";
    tile.SetUnlocked(c.unlocked);
    Frame();
    EXPECT_EQ(Shown(extensions.m_enableIfPremium), c.lockedMarker);
    EXPECT_EQ(Shown(extensions.m_enableIfPremiumUnlocked), c.ownedMarker);
    engine::Destroy(object);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedShops, SkinElementExtensionsTest,
                         ::testing::Values("ui/skin_shop", "ui/pusher_shop"),
                         [](const ::testing::TestParamInfo<const char*>& shop) {
                           // Dropping the three characters of "ui/" leaves "skin_shop" or
                           // "pusher_shop". The names returned may hold only letters, digits and
                           // underscores, so the path itself, with its slash, would not do.
                           return std::string(shop.param).substr(3) == "skin_shop" ? "Strip" : "Grid";
                         });

}  // namespace
