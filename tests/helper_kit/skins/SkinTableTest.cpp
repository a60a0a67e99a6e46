/*
 * Checks the skin table as an asset and as a plain object. Two tests write JSON into a temporary
 * folder, load it through the asset database and compare the reported errors, once with templates
 * built on loading and once with building put off. The other two build data in memory and test the
 * lookups and the rule for advertisement counts.
 */
#include "helper_kit/skins/SkinTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "tests/helper_kit/skins/SkinTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

// Rows 0 and 1 are valid, and give their flags once as an array and once as a single string. Row 2
// breaks six rules at once and row 3 two more, so the test also shows that checking goes on after
// the first error, within a row and across rows.
TEST(SkinTableTest, LoadingChecksEverySkinAndNamesItsPath) {
  pftest::TempDir dir;
  dir.Write("content/skins/good.json", R"({"name": "Good", "components": [{"type": "SkinTestObject"}]})");
  dir.Write("content/skins/plain.json", R"({"name": "Plain"})");
  dir.Write("content/skins/table.json", R"({"type": "SkinTable", "m_dataArray": [
    {"m_category": 0, "m_flags": ["BuyWithCoins", "WatchRV"], "m_object": {"asset": "skins/good"},
     "m_name": "Red", "m_costCoins": 10, "m_rvWatchCount": 2},
    {"m_category": 1, "m_subCategory": 1, "m_flags": "SpecialPopup2", "m_object": {"asset": "skins/good"},
     "m_name": "Gold", "m_scoreMultiplier": 1.5},
    {"m_category": -1, "m_subCategory": -2, "m_object": {"asset": "skins/plain"}, "m_name": "Red",
     "m_costCoins": -5, "m_scoreMultiplier": 0},
    {"m_name": "", "m_flags": ["Sparkly"]}
  ]})");
  // The database root is the content folder, so "skins/table" stands for content/skins/table.json.
  engine::AssetDatabase db(dir.Path() + "/content");
  auto table = db.Load<helperkit::SkinTable>("skins/table");
  // Errors are reported beside the result: the table still loads with its faulty rows in it.
  ASSERT_TRUE(table);
  std::vector<std::string> errors = db.Errors();
  // Sorting removes any dependence on the order in which the checks run; the expected list has to
  // be kept in the same sorted order.
  std::sort(errors.begin(), errors.end());
  const std::string file = "content/skins/table.json: /m_dataArray/";
  const std::vector<std::string> expected = {
      file + "2/m_category: a category is 0 or more",
      file + "2/m_costCoins: a price is 0 or more",
      file + "2/m_name: the name \"Red\" is already skin 0's",
      file + "2/m_object: template \"skins/plain\" has no SkinObjectBase on its root",
      file + "2/m_scoreMultiplier: a score multiplier is above 0",
      file + "2/m_subCategory: a sub-category is 0 or more",
      file +
          "3/m_flags/0: unknown member \"Sparkly\"; expected one of None, BuyWithCoins, WatchRV, "
          "SpecialPopup1, SpecialPopup2, SpecialPopup3",
      file + "3/m_object: every skin needs a template",
  };
  EXPECT_EQ(errors, expected);

  const helperkit::SkinData& red = table->m_dataArray[0];
  EXPECT_TRUE(red.HasFlag(helperkit::SkinFlags::BuyWithCoins));
  // A combined mask matches when any of its bits is set. Row 0 has WatchRV but not SpecialPopup1,
  // and the pair still gives true.
  EXPECT_TRUE(red.HasFlag(helperkit::SkinFlags::WatchRV | helperkit::SkinFlags::SpecialPopup1));
  EXPECT_FALSE(red.HasFlag(helperkit::SkinFlags::SpecialPopup1));
  EXPECT_EQ(red.GetRVWatchCount(), 2);
  ASSERT_NE(red.GetSkinObject(), nullptr);
  EXPECT_EQ(table->m_dataArray[1].GetRVWatchCount(), 0) << "no advertisement route";
  EXPECT_FLOAT_EQ(table->m_dataArray[1].m_scoreMultiplier, 1.5f);
}

// A missing template can be reported on loading, since nothing has to be built to see it. A
// template without the needed component is found only once it is built, which here waits for
// CheckSkinTemplate.
TEST(SkinTableTest, PendingTemplatesAreCheckedWhenBuilt) {
  pftest::TempDir dir;
  dir.Write("content/skins/good.json", R"({"name": "Good", "components": [{"type": "SkinTestObject"}]})");
  dir.Write("content/skins/plain.json", R"({"name": "Plain"})");
  dir.Write("content/skins/table.json", R"({"type": "SkinTable", "m_dataArray": [
    {"m_category": 0, "m_object": {"asset": "skins/good"}, "m_name": "A"},
    {"m_category": 0, "m_object": {"asset": "skins/plain"}, "m_name": "B"},
    {"m_category": 0, "m_name": "C"}
  ]})");
  engine::AssetDatabase db(dir.Path() + "/content");
  // Must be set before Load, because loading is the step at which templates would otherwise be
  // built.
  db.SetDeferredTemplates(true);
  auto table = db.Load<helperkit::SkinTable>("skins/table");
  ASSERT_TRUE(table);
  const std::string file = "content/skins/table.json: /m_dataArray/";
  EXPECT_EQ(db.Errors(), std::vector<std::string>{file + "2/m_object: every skin needs a template"});
  EXPECT_TRUE(table->m_dataArray[1].m_object->IsPending()) << "loading the table builds no skin";

  // Index 0 is valid, 2 has no template, and 3 and -1 lie outside the three rows. None of them may
  // add an error, so row 2 is not reported a second time.
  for (int index : {0, 2, 3, -1}) {
    table->CheckSkinTemplate(index, db);
  }
  EXPECT_FALSE(table->m_dataArray[0].m_object->IsPending());
  EXPECT_TRUE(table->m_dataArray[1].m_object->IsPending()) << "only the skins checked are built";
  EXPECT_EQ(db.Errors().size(), 1u);
  table->CheckSkinTemplate(1, db);
  EXPECT_EQ(db.Errors().back(),
            file + "1/m_object: template \"skins/plain\" has no SkinObjectBase on its root");
}

TEST(SkinTableTest, LookupsByNameAndCategory) {
  // Only the category is given for each entry. The names Skin0 to Skin3 come from the position.
  auto table = pftest::MakeSkinTable({{0}, {1}, {0}, {1}});
  EXPECT_EQ(table->GetSkinIndexByName(""), -1);
  EXPECT_EQ(table->GetSkinIndexByName("Skin2"), 2);
  EXPECT_EQ(table->GetSkinIndexByName("skin2"), -1) << "case-sensitive";
  EXPECT_EQ(table->GetSkinIndexByName("Skin9"), -1);
  // Writing to the row directly skips the duplicate check made on loading, which is how two equal
  // names can exist here.
  table->m_dataArray[3].m_name = "Skin1";
  EXPECT_EQ(table->GetSkinIndexByName("Skin1"), 1) << "the first of equal names";
  EXPECT_EQ(table->GetFirstSkinByCategory(1), 1);
  EXPECT_EQ(table->GetFirstSkinByCategory(2), -1);
  EXPECT_TRUE(table->Contains(3));
  EXPECT_FALSE(table->Contains(4));
  EXPECT_FALSE(table->Contains(-1));
}

// The count is stored whatever the flags are, and the rule is applied on reading. The 3 set
// without the route reads as 0, then as 3 once the flag is there. With the route, 0 and -4 both
// read as 1.
TEST(SkinTableTest, AdvertisementCountNeedsTheRouteAndIsAtLeastOne) {
  helperkit::SkinData skin;
  skin.SetRVWatchCount(3);
  EXPECT_EQ(skin.GetRVWatchCount(), 0);
  skin.m_flags = helperkit::SkinFlags::WatchRV;
  EXPECT_EQ(skin.GetRVWatchCount(), 3);
  skin.SetRVWatchCount(0);
  EXPECT_EQ(skin.GetRVWatchCount(), 1);
  skin.SetRVWatchCount(-4);
  EXPECT_EQ(skin.GetRVWatchCount(), 1);
}

}  // namespace
