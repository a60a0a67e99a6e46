/*
 * Checks the game's tuning record in four ways: the shipped content loads without errors, a fresh
 * record has the expected defaults, the reflected field list has the expected names and order, and
 * bad content is reported without losing the rest. The lookups by name are tested on a small
 * record filled by hand. The defaults matter to loading as well, because a value that cannot be
 * read leaves the default in place.
 */
#include "game/GameManagerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeInfo.h"
#include "game/CurrencyType.h"
#include "game/GameConstants.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(GameManagerDataTest, ShippedRecordLoadsWithoutErrors) {
  // Reads the content folder of the source tree, so a mistake in the shipped data fails here.
  engine::AssetDatabase db(std::string(PF_SOURCE_DIR) + "/content");
  auto data = db.Load<game::GameManagerData>("data/game_manager_data");
  // A failed load gives null, and everything below reads through the pointer.
  ASSERT_TRUE(data);
  EXPECT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());

  // Authored values, not the defaults of a new record.
  EXPECT_EQ(data->m_winScreenDelay, 1.0f);
  // A fresh record has MediumImpact here, 7 for maxParts and 0 for the win delay, so a field that
  // was skipped while loading would show up.
  EXPECT_EQ(data->m_vibrationHurtBreak, game::HapticKind::HeavyImpact);
  EXPECT_EQ(data->m_brokenBodyPartUIAnim.maxParts, 6);

  // One week of daily rewards: coins on most days, skins 3 and 5 on two of them.
  ASSERT_EQ(data->m_dailyRewards.size(), static_cast<size_t>(game::GameConstants::m_MaxDailyRewardsToUnlock));
  std::vector<int> skins;
  for (const game::Reward& reward : data->m_dailyRewards) {
    // Whatever is not a skin must be coins with a positive amount, so a day of type None fails.
    if (reward.type == game::RewardType::Skin) {
      skins.push_back(reward.skinIndex);
    } else {
      EXPECT_EQ(reward.type, game::RewardType::Coins);
      EXPECT_GT(reward.currencyAmount, 0);
    }
  }
  // Compares the whole list, which fixes the number of skin days and their order. The other days
  // have passed the coin check.
  EXPECT_EQ(skins, (std::vector<int>{3, 5}));

  // The coin icon is a real picture, found by its currency.
  const auto coins = static_cast<size_t>(game::CurrencyType::Coins);
  // Icons are indexed by the value of the currency type, so the list must be longer than that
  // value before it is read.
  ASSERT_GT(data->m_currencyIcons.size(), coins);
  ASSERT_TRUE(data->m_currencyIcons[coins]);
  EXPECT_EQ(data->m_currencyIcons[coins]->GetAssetPath(), "sprites/coin.png");
  EXPECT_EQ(data->m_currencyIcons[coins]->Width(), 64);
  EXPECT_EQ(data->m_currencyIcons[coins]->Height(), 64);

  // Every follow link is an https page the URL opener accepts.
  ASSERT_FALSE(data->m_skinExtraData.empty());
  for (const game::SkinExtraData& extra : data->m_skinExtraData) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(extra.followLinkUrl.rfind("https://", 0), 0u) << extra.skinName;
    // The lookup returns the first entry with the name. For a second entry of the same name it
    // would return the address of the earlier one, so equal addresses prove that the name is
    // unique.
    EXPECT_EQ(data->GetSkinExtraData(extra.skinName), &extra) << "skin names are unique";
  }
}

// Floats are compared exactly because the defaults are stored constants with no arithmetic in
// between. A changed default has to be changed here too, and it also affects content that leaves
// the value out.
TEST(GameManagerDataTest, FreshRecordHasTheDefaults) {
  const game::GameManagerData data;
  EXPECT_EQ(data.m_winScreenDelay, 0.0f);
  EXPECT_EQ(data.m_loseScreenDelay, 1.0f);
  EXPECT_TRUE(data.m_randomLevelOrderAfterCompletion);
  EXPECT_EQ(data.m_randomLevelIndexMin, 0);
  EXPECT_EQ(data.m_killY, -10.0f);
  EXPECT_EQ(data.m_arrowRotationSmoothTime, 0.3f);
  EXPECT_EQ(data.m_ragdollIsMovingEpsilon, 1.0f);
  // The minimum has to stay below the maximum for the two to form a time window.
  EXPECT_EQ(data.m_winConditionMinTimeSinceCharacterFall, 3.0f);
  EXPECT_EQ(data.m_winConditionMaxTimeSinceCharacterFall, 10.0f);
  EXPECT_EQ(data.m_minForcePushCharacter, 20.0f);
  EXPECT_EQ(data.m_maxForcePushCharacter, 100.0f);
  EXPECT_EQ(data.m_pushForceChangeSpeed, 1.0f);
  EXPECT_EQ(data.m_cameraOffsetMaxHeightPercentage, 0.95f);
  EXPECT_EQ(data.m_winConditionNumPlayerBones, 15);
  EXPECT_EQ(data.m_coinsOnWin, 100);
  EXPECT_EQ(data.m_ragdollConnectPlayerJointDelay, 0.1f);
  EXPECT_EQ(data.m_cameraTutorialMinMouseDelta, 10.0f);
  // The three components together form a unit vector pointing straight up, so the scale that
  // follows is the full size of the force.
  EXPECT_EQ(data.m_vehicleDetachForceDir.x, 0.0f);
  EXPECT_EQ(data.m_vehicleDetachForceDir.y, 1.0f);
  EXPECT_EQ(data.m_vehicleDetachForceDir.z, 0.0f);
  EXPECT_EQ(data.m_vehicleDetachForceScale, 10.0f);
  EXPECT_EQ(data.m_skinUnlockByFollowLinkDelay, 1.0f);
  EXPECT_TRUE(data.m_skinExtraData.empty());
  EXPECT_TRUE(data.m_colorBodyPartsWhenDamaged);
  EXPECT_EQ(data.m_scoreOnImpactLow, 500);
  EXPECT_EQ(data.m_scoreOnImpactMedium, 1000);
  EXPECT_EQ(data.m_scoreOnBreak, 1500);
  EXPECT_EQ(data.m_scoreOnAirTimePerTick, 10);
  // The float nearest to 1/60, the length of one frame at 60 frames per second.
  EXPECT_EQ(data.m_scoreOnAirTimeInterval, 0.016666668f);
  EXPECT_EQ(data.m_bodyPartHurtColor.r, 1.0f);
  EXPECT_EQ(data.m_bodyPartHurtColor.g, 0.0f);
  EXPECT_EQ(data.m_bodyPartHurtColor.b, 0.0f);
  EXPECT_EQ(data.m_bodyPartHurtColor.a, 1.0f);
  EXPECT_EQ(data.m_bodyPartHurtDuration, 1.0f);
  // Impact speed is divided by this value for the tint: a hit at 5 tints by half. Against the
  // thresholds below, the same hit is medium, being above 3 but not above 7.
  EXPECT_EQ(data.m_bodyPartCollisionMaxForce, 10.0f);
  EXPECT_EQ(data.m_bodyPartThresholdHurtLow, 0.0f);
  EXPECT_EQ(data.m_bodyPartThresholdHurtMedium, 3.0f);
  EXPECT_EQ(data.m_bodyPartThresholdBreak, 7.0f);
  EXPECT_EQ(data.m_brokenBodyPartUIAnim.vMove, -100.0f);
  EXPECT_EQ(data.m_brokenBodyPartUIAnim.duration, 0.5f);
  EXPECT_EQ(data.m_brokenBodyPartUIAnim.fadeDuration, 0.25f);
  EXPECT_EQ(data.m_brokenBodyPartUIAnim.maxParts, 7);
  EXPECT_TRUE(data.m_brokenBodyPartSprites.empty());
  EXPECT_EQ(data.m_sfxCooldownHurtLow, 0.5f);
  EXPECT_EQ(data.m_sfxCooldownHurtMedium, 0.5f);
  EXPECT_EQ(data.m_sfxCooldownBreak, 0.5f);
  EXPECT_EQ(data.m_vibrationCooldownTime, 0.2f);
  EXPECT_EQ(data.m_vibrationHurtLow, game::HapticKind::None);
  EXPECT_EQ(data.m_vibrationHurtMedium, game::HapticKind::LightImpact);
  EXPECT_EQ(data.m_vibrationHurtBreak, game::HapticKind::MediumImpact);
  EXPECT_EQ(data.m_vibrationPush, game::HapticKind::MediumImpact);
  EXPECT_TRUE(data.m_currencyIcons.empty());
  EXPECT_TRUE(data.m_dailyRewards.empty());

  // The type starts as Coins, not None, so a reward whose type cannot be read counts as coins. The
  // test of bad values relies on this.
  const game::Reward reward;
  EXPECT_EQ(reward.type, game::RewardType::Coins);
  EXPECT_EQ(reward.currencyAmount, 0);
  EXPECT_EQ(reward.skinIndex, 0);
}

TEST(GameManagerDataTest, ContentNamesEveryFieldInDeclarationOrder) {
  // Written out by hand on purpose of comparison: a field that is added, renamed or moved in the
  // record needs the same change in this list.
  const std::vector<std::string> expected = {"m_winScreenDelay",
                                             "m_loseScreenDelay",
                                             "m_randomLevelOrderAfterCompletion",
                                             "m_randomLevelIndexMin",
                                             "m_killY",
                                             "m_arrowRotationSmoothTime",
                                             "m_ragdollIsMovingEpsilon",
                                             "m_winConditionMinTimeSinceCharacterFall",
                                             "m_winConditionMaxTimeSinceCharacterFall",
                                             "m_minForcePushCharacter",
                                             "m_maxForcePushCharacter",
                                             "m_pushForceChangeSpeed",
                                             "m_cameraOffsetMaxHeightPercentage",
                                             "m_winConditionNumPlayerBones",
                                             "m_coinsOnWin",
                                             "m_ragdollConnectPlayerJointDelay",
                                             "m_cameraTutorialMinMouseDelta",
                                             "m_vehicleDetachForceDir",
                                             "m_vehicleDetachForceScale",
                                             "m_skinUnlockByFollowLinkDelay",
                                             "m_skinExtraData",
                                             "m_colorBodyPartsWhenDamaged",
                                             "m_scoreOnImpactLow",
                                             "m_scoreOnImpactMedium",
                                             "m_scoreOnBreak",
                                             "m_scoreOnAirTimePerTick",
                                             "m_scoreOnAirTimeInterval",
                                             "m_bodyPartHurtColor",
                                             "m_bodyPartHurtDuration",
                                             "m_bodyPartCollisionMaxForce",
                                             "m_bodyPartThresholdHurtLow",
                                             "m_bodyPartThresholdHurtMedium",
                                             "m_bodyPartThresholdBreak",
                                             "m_brokenBodyPartUIAnim",
                                             "m_brokenBodyPartSprites",
                                             "m_sfxCooldownHurtLow",
                                             "m_sfxCooldownHurtMedium",
                                             "m_sfxCooldownBreak",
                                             "m_vibrationCooldownTime",
                                             "m_vibrationHurtLow",
                                             "m_vibrationHurtMedium",
                                             "m_vibrationHurtBreak",
                                             "m_vibrationPush",
                                             "m_currencyIcons",
                                             "m_dailyRewards"};
  std::vector<std::string> names;
  for (const engine::FieldInfo* field : game::GameManagerData::StaticType().Fields()) {
    names.push_back(field->Name());
  }
  // Comparing whole vectors checks the number of fields, their names and their order at once.
  EXPECT_EQ(names, expected);
}

// Mixes one good number with a bad enum name, a bad enum name inside a list and an asset that does
// not exist. Each error must be reported, and none may stop the values around it from being read.
TEST(GameManagerDataTest, BadValuesAreReportedAndTheRestIsRead) {
  pftest::TempDir dir;
  // The path is relative to the temporary folder. The database below is rooted at its content
  // folder, so the record is asked for as data/tuning, without the extension.
  dir.Write("content/data/tuning.json", R"({
    "type": "GameManagerData",
    "m_coinsOnWin": 250,
    "m_vibrationPush": "Rumble",
    "m_dailyRewards": [{"type": "Gems", "currencyAmount": 5}, {"type": "Skin", "skinIndex": 2}],
    "m_currencyIcons": [{"asset": "sprites/missing.png"}]
  })");
  engine::AssetDatabase db(dir.Path() + "/content");
  auto data = db.Load<game::GameManagerData>("data/tuning");
  // The record is still returned although the file has errors.
  ASSERT_TRUE(data);
  EXPECT_EQ(data->m_coinsOnWin, 250);
  EXPECT_EQ(data->m_vibrationPush, game::HapticKind::MediumImpact) << "a bad value keeps the default";
  ASSERT_EQ(data->m_dailyRewards.size(), 2u);
  // "Gems" is no reward type, so the type keeps its default, while the amount beside it is read as
  // usual.
  EXPECT_EQ(data->m_dailyRewards[0].type, game::RewardType::Coins);
  EXPECT_EQ(data->m_dailyRewards[0].currencyAmount, 5);
  EXPECT_EQ(data->m_dailyRewards[1].type, game::RewardType::Skin);
  EXPECT_EQ(data->m_dailyRewards[1].skinIndex, 2);

  const std::string errors = pftest::JoinLines(db.Errors());
  // The message gives the file, the path to the value inside the JSON and every accepted name, so
  // a new HapticKind value changes this text. Searching for a part of the output lets other errors
  // and a longer file path surround it.
  EXPECT_NE(
      errors.find("content/data/tuning.json: /m_vibrationPush: unknown member \"Rumble\"; expected one of "
                  "Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, "
                  "RigidImpact, SoftImpact, None"),
      std::string::npos)
      << errors;
  // The 0 in the path is the index of the reward in the list, which points to the entry with
  // "Gems".
  EXPECT_NE(errors.find("content/data/tuning.json: /m_dailyRewards/0/type: unknown member \"Gems\"; expected "
                        "one of None, Coins, Skin"),
            std::string::npos)
      << errors;
  // Only the asset path is looked for, which leaves the wording of this error free.
  EXPECT_NE(errors.find("sprites/missing.png"), std::string::npos) << errors;
}

/// A record with hand-made lookup tables: two entries under one name (the first must win) and
/// names that differ only in case.
class GameManagerDataLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second "torso" has a different sprite, so taking the last match instead of the first
    // would show. The "foot_l" entry exists but has no picture.
    m_data.m_brokenBodyPartSprites = {{"torso", m_torso}, {"foot_l", nullptr}, {"torso", m_otherTorso}};
    // The links differ in each entry and so tell which one a lookup found.
    m_data.m_skinExtraData = {{"Clown", "https://pratfall.example/clown"},
                              {"Clown", "https://pratfall.example/second"},
                              {"clown", "https://pratfall.example/lower"}};
  }

  // The tests compare sprites by pointer, so these two must be separate objects.
  std::shared_ptr<engine::Sprite> m_torso = std::make_shared<engine::Sprite>("", 8, 8);
  std::shared_ptr<engine::Sprite> m_otherTorso = std::make_shared<engine::Sprite>("", 16, 16);
  game::GameManagerData m_data;
};

TEST_F(GameManagerDataLookupTest, BrokenBodyPartSpriteTakesTheFirstExactMatch) {
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("torso"), m_torso);
  // A body part without an icon entry, or whose entry has no picture, gives none.
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("hand_r"), nullptr);
  // The caller cannot tell an entry without a picture from a missing entry: both give null.
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("foot_l"), nullptr);
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("Torso"), nullptr) << "names are matched case-sensitively";
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite(""), nullptr);
  // An empty table is a valid state and gives null as well.
  EXPECT_EQ(game::GameManagerData().GetBrokenBodyPartSprite("torso"), nullptr);
}

TEST_F(GameManagerDataLookupTest, SkinExtraDataTakesTheFirstExactMatch) {
  const game::SkinExtraData* clown = m_data.GetSkinExtraData("Clown");
  ASSERT_NE(clown, nullptr);
  // The result is the entry inside the record, not a copy, so it is valid only while the record
  // lives and its list is not changed.
  EXPECT_EQ(clown, &m_data.m_skinExtraData[0]);
  EXPECT_EQ(clown->followLinkUrl, "https://pratfall.example/clown");
  // Two entries named "Clown" come first in the list, so finding the third shows that case counts.
  const game::SkinExtraData* lower = m_data.GetSkinExtraData("clown");
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->followLinkUrl, "https://pratfall.example/lower");
  // A skin without extra data gives none.
  EXPECT_EQ(m_data.GetSkinExtraData("Robot"), nullptr);
  // The temporary record is gone after this statement, which does no harm because the result is
  // null and points to nothing in it.
  EXPECT_EQ(game::GameManagerData().GetSkinExtraData("Clown"), nullptr);
}

}  // namespace
