/*
 * Checks the shipped skin content against the code that uses it, loading the real files under the
 * content folder. The first two tests only read data: they cross-check the skin table with the
 * tuning record and with the skin system in the game scene. The template test goes further and
 * runs the engine: it places every skin in a row on one floor, lets the characters stand, then
 * kills them and watches the joints while they fall. Those phases depend on their order, since the
 * standing checks need living characters. The last test runs the Python generators and goes by
 * their exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/GameConstants.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "game/skins/ArrowSkinObject.h"
#include "game/skins/CharacterSkinObject.h"
#include "helper_kit/skins/SkinFlags.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinTable.h"
#include "tests/game/skins/SkinContentFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

using helperkit::SkinData;
using helperkit::SkinFlags;

// Each call makes a new database, so the errors a test reads come from its own loads and not from
// another test's.
std::shared_ptr<engine::AssetDatabase> SkinContentAssets() {
  return std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
}

// The catalogue as shipped: the routes the shop and the rewards rely on are all there.
TEST(SkinCatalogueContentTest, ShippedTableHasEveryRouteAndMatchesTheTuningRecord) {
  auto db = SkinContentAssets();
  auto table = db->Load<helperkit::SkinTable>("skins/skin_table");
  auto tuning = db->Load<game::GameManagerData>("data/game_manager_data");
  ASSERT_TRUE(table);
  ASSERT_TRUE(tuning);
  // Read after both loads, so a problem in either file shows here with its text.
  EXPECT_TRUE(db->Errors().empty()) << pftest::JoinLines(db->Errors());

  std::map<int, int> perCategory;
  std::vector<int> premium;
  int multipliers = 0;
  for (int i = 0; i < table->Count(); ++i) {
    const SkinData& skin = table->m_dataArray[static_cast<size_t>(i)];
    ++perCategory[skin.m_category];
    // The indices are kept, not just a count, because the category of the one match is checked
    // after the loop.
    if (skin.HasFlag(SkinFlags::SpecialPopup2)) {
      premium.push_back(i);
    }
    // Comparing floats exactly is fine here: 1.0 has an exact representation, and any other value
    // counts as a multiplier.
    multipliers += skin.m_scoreMultiplier != 1.0f ? 1 : 0;
    ASSERT_TRUE(skin.m_icon) << skin.m_name;
    EXPECT_EQ(skin.m_icon->Width(), 64) << skin.m_name;
    if (skin.HasFlag(SkinFlags::BuyWithCoins)) {
      EXPECT_GT(skin.m_costCoins, 0) << skin.m_name << " is for sale but free";
    }
    if (skin.m_category == game::GameConstants::skinCategoryArrow) {
      EXPECT_EQ(skin.m_scoreMultiplier, 1.0f) << "only the character skin multiplies the score";
    }
    // The follow-link route needs the link, keyed by the skin's name.
    EXPECT_EQ(skin.HasFlag(SkinFlags::SpecialPopup1), tuning->GetSkinExtraData(skin.m_name) != nullptr)
        << skin.m_name;
  }
  // Indexing the map adds a missing category with a count of 0. After these two lines both keys
  // exist, so the size check below can only catch a third category; a missing one is caught by the
  // minimum counts.
  EXPECT_GE(perCategory[game::GameConstants::skinCategoryCharacter], 8);
  EXPECT_GE(perCategory[game::GameConstants::skinCategoryArrow], 4);
  EXPECT_EQ(perCategory.size(), 2u) << "categories are 0 (character) and 1 (arrow)";
  // This has to stop the test on failure, because the next check reads the first element.
  ASSERT_EQ(premium.size(), 1u) << "one premium skin for the start-up grant";
  EXPECT_EQ(table->m_dataArray[static_cast<size_t>(premium[0])].m_category,
            game::GameConstants::skinCategoryCharacter);
  EXPECT_GE(multipliers, 2);
  // Everybody's first skin of each category (what a fresh save equips) has no price or route.
  for (int category : {game::GameConstants::skinCategoryCharacter, game::GameConstants::skinCategoryArrow}) {
    const int first = table->GetFirstSkinByCategory(category);
    // A negative index cast to size_t would become a huge one, so the test stops here before the
    // table is read.
    ASSERT_GE(first, 0);
    EXPECT_EQ(table->m_dataArray[static_cast<size_t>(first)].m_flags, SkinFlags::None) << category;
  }

  // Every skin the calendar pays is a skin of the table, and follow links name skins there.
  for (const game::Reward& reward : tuning->m_dailyRewards) {
    // The skin index is looked at for skin rewards only; rewards of other types may hold any value
    // there.
    if (reward.type == game::RewardType::Skin) {
      EXPECT_GE(reward.skinIndex, 0);
      EXPECT_LT(reward.skinIndex, table->Count());
    }
  }
  // The loop over the table looks links up by skin name, so an entry under a misspelt name could
  // go unnoticed there. This goes the other way, from each entry to the table.
  for (const game::SkinExtraData& extra : tuning->m_skinExtraData) {
    EXPECT_GE(table->GetSkinIndexByName(extra.skinName), 0) << extra.skinName;
  }
}

// The game scene's skin system: the shipped table, and a random-unlock price for every owned count
// a page can reach (one entry more than the page has skins), without falling back to the last.
TEST(SkinCatalogueContentTest, GameSceneSkinSystemPricesCoverEveryPage) {
  auto db = SkinContentAssets();
  auto scene = db->Load<engine::Template>("scenes/game");
  auto table = db->Load<helperkit::SkinTable>("skins/skin_table");
  ASSERT_TRUE(scene && scene->Root() != nullptr && table);
  EXPECT_TRUE(db->Errors().empty()) << pftest::JoinLines(db->Errors());
  const helperkit::SkinSystem* system = scene->Root()->GetComponentInChildren<helperkit::SkinSystem>(true);
  ASSERT_NE(system, nullptr);
  // Compares identity, not content: the scene's reference and the load by path must give the same
  // object from this one database.
  EXPECT_EQ(system->GetSkinTable(), table) << "the scene uses the shipped table";
  EXPECT_NE(system->GetSkinPreviewObject(), nullptr);
  EXPECT_NE(system->GetSkinPreviewCamera(), nullptr);

  // A page is a pair of category and subcategory, so skins of categories 0 and 1 that share
  // subcategory 0 are counted apart.
  std::map<std::pair<int, int>, int> pageSizes;
  for (const SkinData& skin : table->m_dataArray) {
    ++pageSizes[{skin.m_category, skin.m_subCategory}];
  }
  const auto& costs = system->GetUnlockRandomCostsPerCategory();
  for (const auto& [page, size] : pageSizes) {
    ASSERT_LT(static_cast<size_t>(page.first), costs.size()) << "category " << page.first;
    const helperkit::SkinUnlockRandomCosts& c = costs[static_cast<size_t>(page.first)];
    // Strictly greater, because owned counts start at 0: a page of 6 skins can have 0 to 6 owned,
    // which takes 7 prices.
    EXPECT_GT(c.m_unlockRandomCosts.size(), static_cast<size_t>(size)) << "category " << page.first;
    EXPECT_TRUE(std::is_sorted(c.m_unlockRandomCosts.begin(), c.m_unlockRandomCosts.end()));
    // The surcharge list may be left empty, but once it has entries it must reach this page:
    // subcategory 2 needs at least 3 of them.
    EXPECT_TRUE(c.m_unlockRandomCostToAddBySubCategory.empty() ||
                c.m_unlockRandomCostToAddBySubCategory.size() > static_cast<size_t>(page.second))
        << "category " << page.first << " page " << page.second;
  }
}

// Every template builds. A character skin is a live player character: its Player finds all the
// ragdoll's bodies and its controller keeps it standing in one piece on a floor, whatever its
// proportions; an arrow skin draws.
class SkinTemplateBuildTest : public pftest::SkinContentPhysicsTest {
 protected:
  // The distance in world space between the two points the joint should hold together, 0 when it
  // holds perfectly. Without a connected body the connected anchor is already a world position and
  // is used untransformed.
  static float JointSeparation(const engine::Joint& joint) {
    const engine::Vector3 own = joint.GetTransform().TransformPoint(joint.GetAnchor());
    const engine::Rigidbody* connected = joint.GetConnectedBody();
    const engine::Vector3 other = connected != nullptr
                                      ? connected->GetTransform().TransformPoint(joint.GetConnectedAnchor())
                                      : joint.GetConnectedAnchor();
    return (own - other).Magnitude();
  }
};

TEST_F(SkinTemplateBuildTest, EverySkinTemplateBuildsAndCharactersStandInOnePiece) {
  auto& db = m_assets;
  auto table = db->Load<helperkit::SkinTable>("skins/skin_table");
  auto ragdoll = db->Load<engine::Template>("characters/ragdoll");
  ASSERT_TRUE(table && ragdoll && ragdoll->Root() != nullptr);
  ASSERT_TRUE(db->Errors().empty()) << pftest::JoinLines(db->Errors());
  // The plain ragdoll's body count is the reference each character's Player has to match below.
  std::vector<engine::Rigidbody*> ragdollBodies;
  ragdoll->Root()->GetComponentsInChildren(ragdollBodies, true);

  engine::GameObject* floor = engine::GameObject::Create("Floor");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the skins are
  // placed at.
  floor->GetTransform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 10));

  struct Built {
    std::string name;
    // Held as a Ref so that a Player destroyed while the frames run reads as null.
    engine::Ref<game::Player> player;
    float standingPelvisHeight = 0.0f;
  };
  std::vector<Built> characters;
  for (int i = 0; i < table->Count(); ++i) {
    const SkinData& skin = table->m_dataArray[static_cast<size_t>(i)];
    SCOPED_TRACE(skin.m_name);
    ASSERT_TRUE(skin.m_object);
    // The table index sets the place, so skin 3 stands at x = 7.5. The floor reaches x = 100,
    // which is the place of index 40.
    engine::GameObject* made = engine::Instantiate(
        *skin.m_object, engine::Vector3(2.5f * static_cast<float>(i), 0, 0), engine::Quaternion::Identity());
    ASSERT_NE(made, nullptr);
    std::vector<engine::MeshRenderer*> renderers;
    made->GetComponentsInChildren(renderers);
    if (skin.m_category == game::GameConstants::skinCategoryArrow) {
      EXPECT_NE(made->GetComponent<game::ArrowSkinObject>(), nullptr);
      EXPECT_GE(renderers.size(), 5u);
      // Arrow skins are not added to the list, so the simulation checks below cover characters
      // only.
      continue;
    }
    ASSERT_NE(made->GetComponent<game::CharacterSkinObject>(), nullptr);
    game::Player* player = made->GetComponent<game::Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->m_activeRagdoll.Get(), nullptr);
    EXPECT_NE(player->m_ragdollRoot.Get(), nullptr);
    EXPECT_NE(player->Anchor(), nullptr);
    EXPECT_EQ(player->Rigidbodies().size(), ragdollBodies.size());
    for (const auto& body : player->Rigidbodies()) {
      EXPECT_NE(body.Get(), nullptr);
    }
    // The expected height comes from the template, so each character is measured against its own
    // proportions.
    const engine::Transform* authoredPelvis = skin.m_object->Root()->GetTransform().Find("Pelvis");
    ASSERT_NE(authoredPelvis, nullptr);
    characters.push_back({skin.m_name, player, authoredPelvis->GetLocalPosition().y});
  }

  // Gives the largest separation among a character's joints, or 0 if it has none. The player must
  // still exist, which the standing loop asserts before its first use.
  auto worstSeparation = [this](const Built& built) {
    std::vector<engine::Joint*> joints;
    built.player->GetGameObject().GetComponentsInChildren(joints);
    float worst = 0.0f;
    for (const engine::Joint* joint : joints) {
      worst = std::max(worst, JointSeparation(*joint));
    }
    return worst;
  };
  RunFrames(150);  // 3 s standing
  for (const Built& built : characters) {
    SCOPED_TRACE(built.name);
    const game::Player* player = built.player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->m_activeRagdoll->IsAlive());
    EXPECT_LT(worstSeparation(built), 0.005f) << "a joint came apart";
    // Still upright: the pelvis at its standing height.
    const float pelvis = player->m_ragdollRoot->GetPosition().y - player->GetTransform().GetPosition().y;
    // Measured from the character's own transform, so only the pelvis height relative to it
    // counts.
    EXPECT_NEAR(pelvis, built.standingPelvisHeight, 0.05f);
    EXPECT_FALSE(player->IsRagdollMoving());
    // Killed only after its standing checks. No frame runs inside this loop, so all the characters
    // start to fall together.
    player->m_activeRagdoll->Kill();
  }
  // Limp, every character collapses in one piece (a skin's proportions are in its geometry, so no
  // scale above the bodies skews them as they turn).
  std::vector<float> worst(characters.size(), 0.0f);
  // The worst value is updated after every frame, because a joint could part during the fall and
  // close again before the end. At the same step as above, 100 frames are 2 s.
  for (int frame = 0; frame < 100; ++frame) {
    RunFrames(1);
    for (size_t i = 0; i < characters.size(); ++i) {
      worst[i] = std::max(worst[i], worstSeparation(characters[i]));
    }
  }
  for (size_t i = 0; i < characters.size(); ++i) {
    // The limit is eight times the standing one of 0.005, leaving room for the joints to give
    // during the fall.
    EXPECT_LT(worst[i], 0.04f) << characters[i].name;
  }
}

}  // namespace

namespace {

// The catalogue's files and the shop windows are generated by scripts; the committed ones must be
// what they give.
TEST(SkinCatalogueContentTest, CommittedFilesAreWhatTheGeneratorsWrite) {
  // Without an interpreter the test counts as skipped, not failed.
  if (pftest::FindProgram("python3").empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  for (const char* generator : {"make_skins.py", "make_shop_windows.py"}) {
    SCOPED_TRACE(generator);
    pftest::ChildProcess tool;
    ASSERT_TRUE(tool.Start({"python3", std::string(PF_SOURCE_DIR) + "/tools/" + generator, "--check"}));
    std::string output;
    // The script's output is collected while waiting, so a failure shows what it printed.
    EXPECT_EQ(tool.Wait(&output), 0) << output;
  }
}

}  // namespace
