/*
 * Points ContentCheck::Run at a content folder and compares its exit code and its report, which it
 * writes to two streams handed in by the test. Good content gives 0, an empty error stream and a
 * summary with no errors; faulty content gives 2 and lines naming the file and the JSON path. The
 * first test checks the shipped content, so a mistake made there fails here too. The others write
 * small faulty folders of their own, and the long table compares the error stream line by line, so
 * a surplus line fails just as a missing one does.
 */
#include "app/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(ContentCheckTest, ShippedContentHasNoErrors) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = pratfall::ContentCheck::Run(std::string(PF_SOURCE_DIR) + "/content", false, out, err);
  EXPECT_EQ(code, 0) << err.str();
  // Stricter than the exit code: any text on the error stream fails the test, even if the run
  // still returned 0.
  EXPECT_EQ(err.str(), "");
  // The space before the 0 matters: without it a summary with 10 error(s) would match too.
  EXPECT_NE(out.str().find(" 0 error(s)"), std::string::npos) << out.str();
}

TEST(ContentCheckTest, ReportsEveryProblemAndFails) {
  pftest::TempDir dir;
  // Two files are faulty in different ways, one in a single field and one as a whole. The count of
  // 2 errors further down shows that the check goes on after the first.
  dir.Write("content/data/tuning.json", R"({"type": "GameManagerData", "m_coinsOnWin": "many"})");
  dir.Write("content/sprites/coin.png", "not a picture");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path() + "/content", false, out, err), 2);
  EXPECT_NE(err.str().find("content/data/tuning.json: /m_coinsOnWin: "), std::string::npos) << err.str();
  // A fault of the whole file has no field to point to, so its path is just the slash.
  EXPECT_NE(err.str().find("content/sprites/coin.png: /: not a PNG file"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("2 files checked, 2 error(s)"), std::string::npos) << out.str();
}

TEST(ContentCheckTest, AnUnknownComponentTypeIsReportedWithItsPath) {
  engine::LogCapture log;
  pftest::TempDir dir;
  dir.Write("scenes/broken.json",
            R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path(), false, out, err), 2);
  // The path counts from zero: the first child, A, and its first component, whose type is unknown.
  // Either stream may carry it.
  EXPECT_NE((out.str() + err.str()).find("/children/0/components/0/type"), std::string::npos)
      << out.str() << err.str();
}

// Content whose fields all read well but that the game could not use: each problem is one line with
// the file and the JSON path to change, in the file where the change belongs.
TEST(ContentCheckTest, ContentThatWouldRunBrokenIsReportedWhereItWasWritten) {
  // A BodyPart looks for the material's m_name, not for its file name. The case of the renamed
  // material keeps the file materials/torso.json and changes only m_name to chest, and that alone
  // brings the error.
  const std::string material = R"({"type": "Material", "m_name": "torso", "m_shader": "Lit"})";
  // A character: a Player whose renderer holds the body part's material.
  const std::string character = R"({"name": "Character", "components": [
      {"type": "Player", "m_renderer": {"ref": "", "component": "SkinnedMeshRenderer"}},
      {"type": "SkinnedMeshRenderer", "m_materials": [{"asset": "materials/torso"}]}],
    "children": [{"name": "Chest", "components": [{"type": "BodyPart", "m_materialName": "torso"}]}]})";
  // The null is the second material of the second component, hence /components/1/m_materials/1 in
  // the expected lines. The first slot is filled, so just one slot is at fault.
  const std::string box = R"({"name": "Box", "components": [
      {"type": "MeshFilter", "m_mesh": {"asset": "builtin/cube"}},
      {"type": "MeshRenderer", "m_materials": [{"asset": "materials/torso"}, null]}]})";
  const std::string skinRule =
      "its root has no Player; a character skin template is the player character "
      "(nest \"characters/ragdoll\" as its root)";
  // One small content folder and all it should report. The file named in a line is the one to
  // edit: a null written in an override belongs to the file with the override, a null inside a
  // nested template to the template's file. Thus crate.json nests the box twice, yet the box's own
  // null is expected once, under box.json.
  struct BrokenCase {
    const char* name;
    // Paths are relative to the content folder, while the reported lines start with content/, the
    // last part of the folder handed to Run.
    std::vector<std::pair<std::string, std::string>> files;
    // Whole lines of the error stream, so a change to the checker's wording has to be made here as
    // well. Their order is free.
    std::vector<std::string> lines;
  };
  // In a path such as /children/0/overrides//components the double slash is no slip: the
  // override's key is the empty string, which stands for the template's root. The cases with
  // broken UTF-8 use ordinary literals, since a raw one would not turn an escape into a byte. A
  // hex escape takes in all hex digits after it, so the character following it must not be one;
  // the y after the e9 is fine.
  const std::vector<BrokenCase> cases = {
      {"a character skin without its template",
       {{"characters/bare.json", R"({"name": "Bare", "components": [{"type": "CharacterSkinObject"}]})"},
        {"skins/skin_table.json",
         R"({"type": "SkinTable", "m_dataArray": [{"m_name": "A", "m_object": {"asset": "characters/bare"}}]})"}},
       {"content/skins/skin_table.json: /m_dataArray/0/m_object: template \"characters/bare\": " + skinRule}},
      {"an arrow skin in the character category",
       {{"characters/arrow.json", R"({"name": "Arrow", "components": [{"type": "ArrowSkinObject"}]})"},
        {"skins/skin_table.json",
         R"({"type": "SkinTable", "m_dataArray": [{"m_name": "A", "m_object": {"asset": "characters/arrow"}}]})"}},
       {"content/skins/skin_table.json: /m_dataArray/0/m_object: template \"characters/arrow\": an "
        "ArrowSkinObject makes an arrow skin (category 1), not one of category 0"}},
      {"a null in a renderer's material list",
       {{"materials/torso.json", material}, {"props/box.json", box}},
       {"content/props/box.json: /components/1/m_materials/1: MeshRenderer on the root: material slot 1 is "
        "empty (null); every slot needs a material"}},
      {"a null written in an override, and a nested template's own fault reported once, in its file",
       {{"materials/torso.json", material},
        {"props/box.json", box},
        {"props/crate.json", R"({"name": "Crate", "children": [
           {"template": "props/box", "name": "Lid", "overrides": {"": {"components": {"MeshRenderer":
             {"m_materials": [null]}}}}},
           {"template": "props/box", "name": "Base"}]})"}},
       {"content/props/box.json: /components/1/m_materials/1: MeshRenderer on the root: material slot 1 is "
        "empty (null); every slot needs a material",
        "content/props/crate.json: /children/0/overrides//components/MeshRenderer/m_materials/0: "
        "MeshRenderer "
        "on \"Lid\": material slot 0 is empty (null); every slot needs a material"}},
      {"a material renamed",
       {{"materials/torso.json", R"({"type": "Material", "m_name": "chest", "m_shader": "Lit"})"},
        {"characters/character.json", character}},
       {"content/characters/character.json: /components/1/m_materials: BodyPart on \"Chest\": no material of "
        "the character's renderer has a name starting with \"torso\" (it has \"chest\")"}},
      {"a skin's own materials without the body part's name",
       {{"materials/torso.json", material},
        {"materials/red.json", R"({"type": "Material", "m_name": "red", "m_shader": "Lit"})"},
        {"characters/character.json", character},
        {"characters/red.json", R"({"template": "characters/character", "name": "Red", "overrides": {"":
           {"components": {"SkinnedMeshRenderer": {"m_materials": [{"asset": "materials/red"}]}}}}})"}},
       {"content/characters/red.json: /overrides//components/SkinnedMeshRenderer/m_materials: BodyPart on "
        "\"Chest\": no material of the character's renderer has a name starting with \"torso\" (it has "
        "\"red\")"}},
      {"a body part outside any character",
       {{"props/part.json",
         R"({"name": "Part", "components": [{"type": "BodyPart", "m_materialName": "x"}]})"}},
       {"content/props/part.json: /components/0/m_materialName: BodyPart on the root: no Player on its "
        "object "
        "or above it, whose renderer holds the body part's material"}},
      {"a Player without a renderer: the line goes to the entry made in this file",
       {{"characters/c.json", R"({"name": "C", "components": [{"type": "Player"}],
           "children": [{"name": "Chest", "components": [{"type": "BodyPart"}]}]})"}},
       {"content/characters/c.json: /components/0/m_renderer: BodyPart on \"Chest\": the Player above it has "
        "no "
        "renderer (m_renderer) to find the material \"\" in"}},
      {"a material file renamed",
       {{"materials/chest.json", material}, {"characters/character.json", character}},
       {"content/materials/torso.json: /: no such asset file",
        "content/characters/character.json: /components/1/m_materials/0: cannot load asset "
        "\"materials/torso\" "
        "(see above)"}},
      // The reader refuses a text that is not UTF-8 (it reaches the screen, the log and JSON reports)
      // at the line and column of its first bad byte.
      {"names with invalid UTF-8",
       {{"props/sign.json",
         "{\"name\": \"Sign\xff\", \"children\": [{\"name\": \"ok\", \"tag\": \"Lo\xc3\"}]}"}},
       {"content/props/sign.json: /: invalid JSON at line 1, column 15: invalid UTF-8 in string"}},
      // The daily window's week must not show more days than the calendar has rewards.
      {"a calendar shorter than the daily window's week",
       {{"data/tuning.json",
         R"({"type": "GameManagerData", "m_dailyRewards": [{"type": "Coins", "currencyAmount": 5}]})"},
        {"ui/daily.json", R"({"name": "Wnd", "components": [{"type": "UIDailyReward", "m_items": [
           {"ref": "A", "component": "UIDailyRewardItem"}, {"ref": "B", "component": "UIDailyRewardItem"}]}],
           "children": [{"name": "A", "components": [{"type": "UIDailyRewardItem"}]},
                        {"name": "B", "components": [{"type": "UIDailyRewardItem"}]}]})"},
        {"scenes/game.json", R"({"name": "Game", "children": [
           {"name": "Game", "components": [{"type": "GameManager", "m_data": {"asset": "data/tuning"}}]},
           {"name": "GameUI", "components": [{"type": "GameUIManager", "m_dailyRewardPrefab": {"asset": "ui/daily"}}]}]})"}},
       {"content/scenes/game.json: /children/1/components/0/m_dailyRewardPrefab: GameUIManager on "
        "\"GameUI\": the "
        "daily-reward window shows 2 days but the tuning record's calendar (m_dailyRewards) holds only 1 "
        "rewards"}},
      {"a key with invalid UTF-8",
       {{"props/sign.json", "{\"name\": \"Sign\", \"la\xe9yer\": 1}"}},
       {"content/props/sign.json: /: invalid JSON at line 1, column 21: invalid UTF-8 in string"}},
  };
  for (const BrokenCase& c : cases) {
    // A new folder for each case, since several write files of the same name and leftovers would
    // add lines of their own.
    pftest::TempDir dir;
    for (const auto& [file, text] : c.files) {
      dir.Write("content/" + file, text);
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path() + "/content", false, out, err), 2) << c.name;
    std::vector<std::string> lines;
    std::istringstream text(err.str());
    // Taking the report apart at the line ends leaves no empty last entry when the text ends with
    // a line break.
    for (std::string line; std::getline(text, line);) {
      lines.push_back(line);
    }
    std::vector<std::string> expected = c.lines;
    // Both sides are sorted because the order in which files are checked is not under test.
    // Duplicates survive the sorting, so a fault reported twice still makes the lists differ.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << c.name;
    // This holds for the cases with bad bytes too, as their lines give a position instead of the
    // text. In the first of them the opening brace up to the n of Sign fills columns 1 to 14, so
    // the byte ff is at column 15.
    EXPECT_TRUE(engine::Utf8::IsValid(err.str())) << c.name;
  }
}

}  // namespace
