/*
 * Checks the game's tuning record as content: loading the shipped file, writing a record out and
 * reading it back, reporting bad values, and looking up entries by name. The loading tests go
 * through an asset database over a content folder, either the one in the source tree or a
 * temporary one the test fills. The round trip walks the record's reflected field list, so it
 * compares JSON text for each listed field instead of naming members. Lookup tests need no files
 * and use a record filled in memory.
 */
#include "game/GameManagerData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/WriteContext.h"
#include "engine/math/Color32.h"
#include "engine/render/PngCodec.h"
#include "game/CurrencyType.h"
#include "game/GameConstants.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(GameManagerDataTest, ShippedRecordLoadsWithoutErrors) {
  // Reads the content folder of the source tree, so an edit to the shipped record can fail this
  // test.
  engine::AssetDatabase db(std::string(PF_SOURCE_DIR) + "/content");
  auto data = db.Load<game::GameManagerData>("data/game_manager_data");
  ASSERT_TRUE(data);
  EXPECT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());

  // Authored values, not the defaults of a new record.
  EXPECT_EQ(data->m_winScreenDelay, 1.0f);
  EXPECT_EQ(data->m_vibrationHurtBreak, game::HapticKind::HeavyImpact);
  EXPECT_EQ(data->m_brokenBodyPartUIAnim.maxParts, 6);

  // One week of daily rewards: coins on most days, skins 3 and 5 on two of them.
  ASSERT_EQ(data->m_dailyRewards.size(), static_cast<size_t>(game::GameConstants::m_MaxDailyRewardsToUnlock));
  // Collected in list order, so the comparison below checks the order of the skins as well as
  // which ones there are.
  std::vector<int> skins;
  for (const game::Reward& reward : data->m_dailyRewards) {
    if (reward.type == game::RewardType::Skin) {
      skins.push_back(reward.skinIndex);
    } else {
      EXPECT_EQ(reward.type, game::RewardType::Coins);
      EXPECT_GT(reward.currencyAmount, 0);
    }
  }
  EXPECT_EQ(skins, (std::vector<int>{3, 5}));

  // The coin icon is a real picture, found by its currency.
  const auto coins = static_cast<size_t>(game::CurrencyType::Coins);
  // The icon list is indexed by the currency's enum value, so it must be longer than that value
  // before it is read.
  ASSERT_GT(data->m_currencyIcons.size(), coins);
  ASSERT_TRUE(data->m_currencyIcons[coins]);
  EXPECT_EQ(data->m_currencyIcons[coins]->GetAssetPath(), "sprites/coin.png");
  EXPECT_EQ(data->m_currencyIcons[coins]->Width(), 64);
  EXPECT_EQ(data->m_currencyIcons[coins]->Height(), 64);

  // Every follow link is an https page the URL opener accepts.
  ASSERT_FALSE(data->m_skinExtraData.empty());
  for (const game::SkinExtraData& extra : data->m_skinExtraData) {
    EXPECT_EQ(extra.followLinkUrl.rfind("https://", 0), 0u) << extra.skinName;
    // Compares addresses, not contents. The lookup returns the first entry with the name, so a
    // second entry under the same name would get the first one's address and fail.
    EXPECT_EQ(data->GetSkinExtraData(extra.skinName), &extra) << "skin names are unique";
  }
}

/// A record's fields as content JSON, under the record's type: what the loader reads.
engine::JsonValue GameManagerDataWritten(const game::GameManagerData& data) {
  // Only fields listed in the static type are written; a member that is not registered there would
  // go unnoticed by the round trip too.
  engine::WriteContext ctx;
  engine::JsonValue json = engine::JsonValue::MakeObject();
  // Added by hand because the type is not one of the reflected fields, yet the written text has to
  // load as a content file again.
  json.Set("type", "GameManagerData");
  for (const engine::FieldInfo* field : game::GameManagerData::StaticType().Fields()) {
    json.Set(field->Name(), field->Write(static_cast<const engine::DataAsset*>(&data), ctx));
  }
  return json;
}

// Every field set away from its default (values a float holds exactly, so the text comes back
// the same), as an author would write it.
constexpr const char* kGameManagerDataEveryField = R"({
  "type": "GameManagerData",
  "m_winScreenDelay": 1.5,
  "m_loseScreenDelay": 2.25,
  "m_randomLevelOrderAfterCompletion": false,
  "m_randomLevelIndexMin": 3,
  "m_killY": -25.5,
  "m_arrowRotationSmoothTime": 0.125,
  "m_ragdollIsMovingEpsilon": 0.75,
  "m_winConditionMinTimeSinceCharacterFall": 2.5,
  "m_winConditionMaxTimeSinceCharacterFall": 14,
  "m_minForcePushCharacter": 30,
  "m_maxForcePushCharacter": 260,
  "m_pushForceChangeSpeed": 1.5,
  "m_cameraOffsetMaxHeightPercentage": 0.875,
  "m_winConditionNumPlayerBones": 9,
  "m_coinsOnWin": 125,
  "m_ragdollConnectPlayerJointDelay": 0.25,
  "m_cameraTutorialMinMouseDelta": 42,
  "m_vehicleDetachForceDir": [0.5, 1, 0.25],
  "m_vehicleDetachForceScale": 16,
  "m_skinUnlockByFollowLinkDelay": 2.5,
  "m_skinExtraData": [{"skinName": "Clown", "followLinkUrl": "https://pratfall.example/clown"}],
  "m_colorBodyPartsWhenDamaged": false,
  "m_scoreOnImpactLow": 400,
  "m_scoreOnImpactMedium": 900,
  "m_scoreOnBreak": 1600,
  "m_scoreOnAirTimePerTick": 12,
  "m_scoreOnAirTimeInterval": 0.125,
  "m_bodyPartHurtColor": [1, 0.5, 0.25, 0.75],
  "m_bodyPartHurtDuration": 1.25,
  "m_bodyPartCollisionMaxForce": 12,
  "m_bodyPartThresholdHurtLow": 1.5,
  "m_bodyPartThresholdHurtMedium": 3.5,
  "m_bodyPartThresholdBreak": 7.5,
  "m_brokenBodyPartUIAnim": {"vMove": -80, "duration": 0.375, "fadeDuration": 0.125, "maxParts": 5},
  "m_brokenBodyPartSprites": [{"name": "head", "sprite": {"asset": "sprites/head.png"}}],
  "m_sfxCooldownHurtLow": 0.25,
  "m_sfxCooldownHurtMedium": 0.375,
  "m_sfxCooldownBreak": 0.625,
  "m_vibrationCooldownTime": 0.125,
  "m_vibrationHurtLow": "Selection",
  "m_vibrationHurtMedium": "SoftImpact",
  "m_vibrationHurtBreak": "HeavyImpact",
  "m_vibrationPush": "RigidImpact",
  "m_currencyIcons": [{"asset": "sprites/coin.png"}],
  "m_dailyRewards": [{"type": "Skin", "currencyAmount": 0, "skinIndex": 4},
                     {"type": "Coins", "currencyAmount": 75, "skinIndex": 0}]
})";

// A record read from content and written back gives what was authored, field by field, and
// reading that again gives the same record: no field is lost, renamed or left at its default on
// the way. The fixture must change every field the record lists, so a new field joins the test.
TEST(GameManagerDataTest, EveryFieldSurvivesWritingAndReadingBack) {
  pftest::TempDir dir;
  // The fixture refers to two sprites, so both files must exist before the load or it would report
  // errors. Each is a 2 by 2 picture, hence the four pixels.
  std::filesystem::create_directories(dir.Path() + "/content/sprites");
  for (const char* sprite : {"content/sprites/head.png", "content/sprites/coin.png"}) {
    std::string error;
    ASSERT_TRUE(engine::PngCodec::WriteFile(
        dir.Path() + "/" + sprite, std::vector<engine::Color32>(4, engine::Color32(200, 40, 40, 255)), 2, 2,
        error))
        << error;
  }
  dir.Write("content/data/every.json", kGameManagerDataEveryField);
  engine::AssetDatabase db(dir.Path() + "/content");
  const auto read = db.Load<game::GameManagerData>("data/every");
  ASSERT_TRUE(read);
  ASSERT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());

  // The authored text is parsed without the record's types, giving an independent copy to compare
  // the written fields with.
  const std::optional<engine::JsonValue> authored = engine::ParseJson(kGameManagerDataEveryField);
  ASSERT_TRUE(authored);
  const engine::JsonValue written = GameManagerDataWritten(*read);
  // A new record written the same way supplies the default of each field for the comparison below.
  const engine::JsonValue defaults = GameManagerDataWritten(game::GameManagerData());
  // Equal counts here, together with finding each written key in the fixture below, mean that
  // neither side has a key the other lacks. A field added to the record fails here until the
  // fixture gets a value for it.
  ASSERT_EQ(written.Members().size(), authored->Members().size()) << "every field is written";
  for (const auto& [key, value] : written.Members()) {
    const engine::JsonValue* given = authored->Find(key);
    ASSERT_NE(given, nullptr) << key << " is not in the fixture";
    // Both sides are turned into text by the same writer, so spacing in the fixture plays no part.
    EXPECT_EQ(engine::WriteJson(value, false), engine::WriteJson(*given, false)) << key;
    // The type name is the same in each record, so it cannot differ from the default.
    if (key != "type") {
      EXPECT_NE(engine::WriteJson(value, false), engine::WriteJson(*defaults.Find(key), false))
          << key << ": the fixture keeps the default, so the field's reading is not tested";
    }
  }

  // Written after the database was created; the load below finds it by its path all the same.
  dir.Write("content/data/again.json", engine::WriteJson(written));
  const auto again = db.Load<game::GameManagerData>("data/again");
  ASSERT_TRUE(again);
  EXPECT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());
  // Compares the second reading with the first one's output, not with the fixture, to show that
  // the written form is stable.
  EXPECT_EQ(engine::WriteJson(GameManagerDataWritten(*again)), engine::WriteJson(written));
  // Assets come back as the same loaded asset.
  ASSERT_EQ(again->m_currencyIcons.size(), 1u);
  EXPECT_EQ(again->m_currencyIcons[0], read->m_currencyIcons[0]);
}

TEST(GameManagerDataTest, BadValuesAreReportedAndTheRestIsRead) {
  pftest::TempDir dir;
  // One good number is mixed with an unknown enum name, an unknown name inside a list element and
  // an asset that does not exist, to show that an error stays with its own field.
  dir.Write("content/data/tuning.json", R"({
    "type": "GameManagerData",
    "m_coinsOnWin": 250,
    "m_vibrationPush": "Rumble",
    "m_dailyRewards": [{"type": "Gems", "currencyAmount": 5}, {"type": "Skin", "skinIndex": 2}],
    "m_currencyIcons": [{"asset": "sprites/missing.png"}]
  })");
  engine::AssetDatabase db(dir.Path() + "/content");
  auto data = db.Load<game::GameManagerData>("data/tuning");
  // Bad values do not make the load fail: the record is returned and the errors are collected in
  // the database.
  ASSERT_TRUE(data);
  EXPECT_EQ(data->m_coinsOnWin, 250);
  EXPECT_EQ(data->m_vibrationPush, game::HapticKind::MediumImpact) << "a bad value keeps the default";
  ASSERT_EQ(data->m_dailyRewards.size(), 2u);
  // The unknown "Gems" leaves the reward's type at its default, Coins, while the amount beside it
  // is still read.
  EXPECT_EQ(data->m_dailyRewards[0].type, game::RewardType::Coins);
  EXPECT_EQ(data->m_dailyRewards[0].currencyAmount, 5);
  EXPECT_EQ(data->m_dailyRewards[1].type, game::RewardType::Skin);
  EXPECT_EQ(data->m_dailyRewards[1].skinIndex, 2);

  const std::string errors = pftest::JoinLines(db.Errors());
  // An error names the file, then the path of the value inside it, then the accepted names.
  // Renaming or adding an enum member changes this text.
  EXPECT_NE(
      errors.find("content/data/tuning.json: /m_vibrationPush: unknown member \"Rumble\"; expected one of "
                  "Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, "
                  "RigidImpact, SoftImpact, None"),
      std::string::npos)
      << errors;
  // The 0 in the path is the index of the list element that holds the bad value.
  EXPECT_NE(errors.find("content/data/tuning.json: /m_dailyRewards/0/type: unknown member \"Gems\"; expected "
                        "one of None, Coins, Skin"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("sprites/missing.png"), std::string::npos) << errors;
}

/// A record with hand-made lookup tables: two entries under one name (the first must win) and
/// names that differ only in case.
class GameManagerDataLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two "torso" sprites are separate objects, so the pointer returned shows which entry was
    // chosen. "foot_l" has an entry but no picture.
    m_data.m_brokenBodyPartSprites = {{"torso", m_torso}, {"foot_l", nullptr}, {"torso", m_otherTorso}};
    m_data.m_skinExtraData = {{"Clown", "https://pratfall.example/clown"},
                              {"Clown", "https://pratfall.example/second"},
                              {"clown", "https://pratfall.example/lower"}};
  }

  std::shared_ptr<engine::Sprite> m_torso = std::make_shared<engine::Sprite>("", 8, 8);
  std::shared_ptr<engine::Sprite> m_otherTorso = std::make_shared<engine::Sprite>("", 16, 16);
  game::GameManagerData m_data;
};

TEST_F(GameManagerDataLookupTest, BrokenBodyPartSpriteTakesTheFirstExactMatch) {
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("torso"), m_torso);
  // A body part without an icon entry, or whose entry has no picture, gives none.
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("hand_r"), nullptr);
  // The entry is found but holds no sprite, so the caller sees the same null as for a missing
  // entry.
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("foot_l"), nullptr);
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite("Torso"), nullptr) << "names are matched case-sensitively";
  EXPECT_EQ(m_data.GetBrokenBodyPartSprite(""), nullptr);
  // A new record has no entry for this name.
  EXPECT_EQ(game::GameManagerData().GetBrokenBodyPartSprite("torso"), nullptr);
}

TEST_F(GameManagerDataLookupTest, SkinExtraDataTakesTheFirstExactMatch) {
  const game::SkinExtraData* clown = m_data.GetSkinExtraData("Clown");
  ASSERT_NE(clown, nullptr);
  // The result points into the record's own vector, so it stays valid only as long as that vector
  // is not changed or destroyed.
  EXPECT_EQ(clown, &m_data.m_skinExtraData[0]);
  EXPECT_EQ(clown->followLinkUrl, "https://pratfall.example/clown");
  // Differs from "Clown" only in case and must reach the third entry, past both of the others.
  const game::SkinExtraData* lower = m_data.GetSkinExtraData("clown");
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->followLinkUrl, "https://pratfall.example/lower");
  // A skin without extra data gives none.
  EXPECT_EQ(m_data.GetSkinExtraData("Robot"), nullptr);
  EXPECT_EQ(game::GameManagerData().GetSkinExtraData("Clown"), nullptr);
}

}  // namespace
