/*
 * Checks that save records survive the trip into the .NET binary serialization format and back,
 * and that streams holding something else are refused with an exact reason. SaveDataCodec::ToGraph
 * turns a record into an object graph, NrbfWriter turns that into bytes, NrbfReader parses them,
 * and FromGraph rebuilds the record. Several tests start from the graph of a sample record, change
 * it with the SaveGraph helpers and look at what FromGraph returns. The file test runs the same
 * conversion on disk through SaveDataFile. No test relies on state left by another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataFile.h"
#include "helper_kit/save/NrbfListCodec.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "tests/game/save/SaveDataSamples.h"
#include "tests/game/save/SaveGraphEdit.h"
#include "tests/support/EngineTest.h"

namespace {

using game::SaveData;
using game::SaveDataCodec;
using helperkit::NrbfGraph;
using helperkit::NrbfObject;
using helperkit::NrbfValue;

// ToGraph, the writer, the reader and FromGraph: the whole way through a file's bytes.
helperkit::NrbfResult<SaveData> SaveDataCodecTestThroughBytes(const NrbfGraph& graph) {
  // An error of either byte stage is repacked as a failed SaveData result, so the caller checks
  // one result whichever stage failed.
  const auto bytes = helperkit::NrbfWriter::Write(graph);
  if (!bytes) {
    return helperkit::NrbfResult<SaveData>::Failure(bytes.Error());
  }
  // The reader gets nothing but the bytes, so whatever the writer drops shows up as a difference
  // in the record.
  const auto read = helperkit::NrbfReader::Read(bytes.Value());
  if (!read) {
    return helperkit::NrbfResult<SaveData>::Failure(read.Error());
  }
  return SaveDataCodec::FromGraph(read.Value());
}

// The values a new player's record has before the manager fills it up. Changing a field's initial
// value changes the first launch, so the defaults are pinned here.
TEST(SaveDataTest, AFreshRecordHoldsTheFirstLaunchDefaults) {
  const SaveData d;
  EXPECT_EQ(d.m_levelIndex, 0);
  EXPECT_EQ(d.m_numCompletedLevels, 0);
  EXPECT_TRUE(d.m_settings.sfxOn && d.m_settings.musicOn && d.m_settings.vibration);
  EXPECT_EQ(d.m_settings.graphicsQuality, 0);
  EXPECT_FALSE(d.m_hasSeenPrivacyPolicy || d.m_hasConsentAnalytics || d.m_hasConsentAdvertising);
  EXPECT_EQ(d.m_levelCount, 1);
  EXPECT_EQ(d.m_gameplayStartCount, 0);
  EXPECT_EQ(d.m_coins, 0);
  // These lists start absent, not merely empty. The codec has to keep the two states apart: the
  // round trip below compares records of both kinds.
  EXPECT_FALSE(d.m_unlockedSkinIndices.has_value());
  EXPECT_FALSE(d.m_skinRVWatchCounts.has_value());
  EXPECT_FALSE(d.m_levels.has_value());
  EXPECT_EQ(d.m_equippedCharacterSkin, 0);
  EXPECT_EQ(d.m_equippedArrowSkin, 0);
  EXPECT_FALSE(d.m_hasSeenReviewPrompt);
  EXPECT_EQ(d.m_timeLastDailyRewardUnlocked, 0);
  EXPECT_EQ(d.m_timeLastDailyRewardRV, 0);
  EXPECT_EQ(d.m_dailyRewardStartIndex, 0);
  EXPECT_EQ(d.m_dailyRewardCount, 0);
  EXPECT_EQ(d.m_leaderboardTotalScore, 0);
  // A value-initialised entry is all zero and false; the manager's repairs put such an entry where
  // one is missing.
  EXPECT_EQ(game::LevelSaveData{}, (game::LevelSaveData{0, 0, false}));
}

TEST(SaveDataCodecTest, RecordsRoundTripWithCapacitiesAndVersions) {
  // The records cover absent lists, a full record, empty integer lists and long lists. They are
  // compared whole, so a field that ToGraph or FromGraph forgets fails here where its sample value
  // differs from the default.
  for (const SaveData& record : {SaveData(), pftest::SaveSampleFull(), pftest::SaveSampleExtremes(),
                                 pftest::SaveSampleLarge(200, 100)}) {
    const auto back = SaveDataCodecTestThroughBytes(SaveDataCodec::ToGraph(record));
    ASSERT_TRUE(back.Ok()) << back.Error().ToString();
    EXPECT_EQ(back.Value(), record);
  }
}

TEST(SaveDataCodecTest, SpareCapacityIsNoElement) {
  SaveData d;
  // Three elements with room for eight: the array in the graph has eight slots, and _size tells
  // how many of them count.
  d.m_unlockedSkinIndices = helperkit::GrowableList<std::int32_t>::FromSaved({4, 5, 6}, 8, 3);
  const auto back = SaveDataCodecTestThroughBytes(SaveDataCodec::ToGraph(d));
  ASSERT_TRUE(back.Ok()) << back.Error().ToString();
  ASSERT_TRUE(back.Value().m_unlockedSkinIndices.has_value());
  // Both checks are needed. Taking each slot as an element would give eight items, and dropping
  // the spare slots would give a capacity of three.
  EXPECT_EQ(back.Value().m_unlockedSkinIndices->Items(), (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(back.Value().m_unlockedSkinIndices->Capacity(), 8);
}

// The classes, member names, member types and order the game's file format fixes.
TEST(SaveDataCodecTest, TheGraphHasTheFileFormatsClassesAndMembers) {
  // The full sample is used because its lists are present; an absent level list would leave no
  // array or entry object to inspect below.
  const NrbfGraph graph = SaveDataCodec::ToGraph(pftest::SaveSampleFull());
  const NrbfObject& root = *graph.Root();
  EXPECT_EQ(root.ClassName(), "Assets.Scripts.Game.SaveData");
  EXPECT_EQ(root.LibraryName(), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  const std::string intList =
      helperkit::NrbfListCodec::ListClassName("System.Int32", helperkit::NrbfListCodec::kSystemLibrary);
  // The second text is what NrbfTypeInfo::Describe gives: the primitive's name, or "class" and the
  // full class name. The order of the rows matters, since the loop compares by position.
  const std::vector<std::pair<std::string, std::string>> members = {
      {"m_levelIndex", "Int32"},
      {"m_numCompletedLevels", "Int32"},
      {"m_settings", "class Assets.Scripts.Game.Settings"},
      {"m_hasSeenPrivacyPolicy", "Boolean"},
      {"m_hasConsentAnalytics", "Boolean"},
      {"m_hasConsentAdvertising", "Boolean"},
      {"m_levelCount", "Int32"},
      {"m_gameplayStartCount", "Int32"},
      {"m_coins", "Int64"},
      {"m_unlockedSkinIndices", "class " + intList},
      {"m_equippedCharacterSkin", "Int32"},
      {"m_skinRVWatchCounts", "class " + intList},
      {"m_hasSeenReviewPrompt", "Boolean"},
      {"m_levels",
       "class System.Collections.Generic.List`1[[Assets.Scripts.Game.LevelSaveData, Assembly-CSharp, "
       "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"},
      {"m_timeLastDailyRewardUnlocked", "Int64"},
      {"m_dailyRewardStartIndex", "Int32"},
      {"m_dailyRewardCount", "Int32"},
      {"m_timeLastDailyRewardRV", "Int64"},
      {"m_equippedArrowSkin", "Int32"},
      {"m_leaderboardTotalScore", "Int64"},
  };
  // Stops the test on a differing count, because the loop indexes both lists and could run past
  // the shorter one.
  ASSERT_EQ(root.Members().size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(root.Members()[i].name, members[i].first) << i;
    EXPECT_EQ(root.Members()[i].type.Describe(), members[i].second) << members[i].first;
  }
  // The description compared above does not tell which kind of class type is recorded, so that is
  // checked by itself. List`1 is a class of the system library although its elements are of a game
  // class.
  EXPECT_EQ(root.FindMember("m_levels")->type.binaryType, helperkit::NrbfBinaryType::SystemClass);
  const NrbfObject* settings = graph.Resolve(root.FindMember("m_settings")->value);
  std::vector<std::string> names;
  for (const helperkit::NrbfMember& member : settings->Members()) {
    names.push_back(member.name + " " + member.type.Describe());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"sfxOn Boolean", "musicOn Boolean", "vibration Boolean",
                                             "graphicsQuality Int32"}));
  const NrbfObject* levels = graph.Resolve(root.FindMember("m_levels")->value);
  const NrbfObject* items = graph.Resolve(levels->FindMember("_items")->value);
  EXPECT_EQ(items->ElementType().Describe(), "class Assets.Scripts.Game.LevelSaveData");
  // Three entries and one spare slot. Asserted, because slot 3 is indexed next.
  ASSERT_EQ(items->Elements().size(), 4u);
  EXPECT_TRUE(items->Elements()[3].IsNull()) << "spare capacity holds nulls";
  names.clear();
  for (const helperkit::NrbfMember& member : graph.Resolve(items->Elements()[0])->Members()) {
    names.push_back(member.name + " " + member.type.Describe());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"highscore Int32", "stars Int32", "bonusLevelUnlocked Boolean"}));
}

// Empty .NET lists of one element type point at a single static array, so a serialized file holds
// that array once. ToGraph has to build the same shape.
TEST(SaveDataCodecTest, EmptyIntListsShareOneArrayAsInDotNet) {
  const NrbfGraph graph = SaveDataCodec::ToGraph(pftest::SaveSampleExtremes());
  const NrbfObject& root = *graph.Root();
  const NrbfObject* unlocked = graph.Resolve(root.FindMember("m_unlockedSkinIndices")->value);
  const NrbfObject* counts = graph.Resolve(root.FindMember("m_skinRVWatchCounts")->value);
  // The lists themselves stay two objects; what they share is the array behind them.
  EXPECT_NE(unlocked, counts);
  // The values are references, so equality means the same object in the graph and not just equal
  // contents.
  EXPECT_EQ(unlocked->FindMember("_items")->value, counts->FindMember("_items")->value);
}

// Members are found by name, as .NET matches them: another writer's order and extra members are fine.
TEST(SaveDataCodecTest, MembersAreMatchedByName) {
  NrbfGraph graph = SaveDataCodec::ToGraph(pftest::SaveSampleFull());
  std::vector<helperkit::NrbfMember>& members = graph.At(graph.RootIndex()).Members();
  // After the reversal the Int64 m_leaderboardTotalScore stands first, where a reader going by
  // position would expect the Int32 m_levelIndex.
  std::reverse(members.begin(), members.end());
  // Declared type and value agree, so the stream stays well formed and the name is the one thing
  // the codec does not know.
  members.push_back({"m_addedLater", helperkit::NrbfTypeInfo::Primitive(helperkit::NrbfPrimitiveType::Int32),
                     NrbfValue::Int32(5)});
  const auto back = SaveDataCodecTestThroughBytes(graph);
  ASSERT_TRUE(back.Ok()) << back.Error().ToString();
  EXPECT_EQ(back.Value(), pftest::SaveSampleFull());
}

// Members the record has no field for are listed, so that whoever saves over the file can keep it.
TEST(SaveDataCodecTest, MembersTheRecordCannotHoldAreListedOnce) {
  // Filled beforehand to show that FromGraph clears the list; otherwise names from an earlier read
  // would be reported for this one.
  std::vector<std::string> unknown{"stale entry"};
  ASSERT_TRUE(
      SaveDataCodec::FromGraph(SaveDataCodec::ToGraph(pftest::SaveSampleFull()), nullptr, &unknown).Ok());
  EXPECT_TRUE(unknown.empty()) << "a record of this version has none";

  const NrbfGraph graph = pftest::SaveGraphWithUnknownMembers(pftest::SaveSampleFull());
  // Unknown members do not fail the read, and the known fields still come through whole.
  const auto back = SaveDataCodec::FromGraph(graph, nullptr, &unknown);
  ASSERT_TRUE(back.Ok()) << back.Error().ToString();
  EXPECT_EQ(back.Value(), pftest::SaveSampleFull());
  // An entry is the short class name, a dot and the member name. Comparing the vectors also fixes
  // their order, which is alphabetical here.
  EXPECT_EQ(unknown, (std::vector<std::string>{"LevelSaveData.bestTime", "SaveData.m_addedLater",
                                               "Settings.hapticsStrength"}))
      << "every level entry has the member; it is named once";
}

// The library the record classes come from may have any name (another build of the game).
TEST(SaveDataCodecTest, AnyLibraryNameIsAccepted) {
  NrbfGraph graph = SaveDataCodec::ToGraph(pftest::SaveSampleFull());
  const std::string old(SaveDataCodec::kLibraryName);
  const std::string other = "Game.Records, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
  // Swaps the first occurrence of the old library name and returns text without it unchanged. It
  // works on a copy, so the graph changes only where the result is stored.
  const auto rename = [&](std::string text) {
    const std::size_t at = text.find(old);
    return at == std::string::npos ? text : text.replace(at, old.size(), other);
  };
  // The name sits in several places: an object's library, list class names with the element type
  // in brackets, array element types and member types. Each has to be renamed, or the graph would
  // mix two libraries.
  for (std::size_t i = 0; i < graph.Size(); ++i) {
    NrbfObject& object = graph.At(i);
    if (object.IsClass()) {
      // The names are given when an object is made, so the object is rebuilt and its members are
      // carried over. It goes back to the same index, so references to it still resolve.
      NrbfObject renamed = NrbfObject::MakeClass(rename(object.ClassName()), rename(object.LibraryName()));
      renamed.Members() = object.Members();
      object = std::move(renamed);
    }
    if (object.IsArray()) {
      helperkit::NrbfTypeInfo element = object.ElementType();
      element.libraryName = rename(element.libraryName);
      object = NrbfObject::MakeArray(element, object.Shape(), object.Lengths(), object.LowerBounds(),
                                     object.Elements());
    }
    // Runs after the rebuild, so it changes the members of the object now in the graph. The class
    // name needs the change for lists, which carry the library name inside it.
    for (helperkit::NrbfMember& member : object.Members()) {
      member.type.className = rename(member.type.className);
      member.type.libraryName = rename(member.type.libraryName);
    }
  }
  // Checks the test's own setup: the new name has reached the bytes and the old one is gone, so
  // the read below cannot succeed thanks to a place the renaming missed.
  const auto bytes = helperkit::NrbfWriter::Write(graph);
  ASSERT_TRUE(bytes.Ok()) << bytes.Error().ToString();
  const std::string text(bytes.Value().begin(), bytes.Value().end());
  ASSERT_NE(text.find(other), std::string::npos);
  ASSERT_EQ(text.find(old), std::string::npos);
  const auto back = SaveDataCodecTestThroughBytes(graph);
  ASSERT_TRUE(back.Ok()) << back.Error().ToString();
  EXPECT_EQ(back.Value(), pftest::SaveSampleFull());
}

// Streams that are well formed but hold no save record are refused with what is wrong, and where.
TEST(SaveDataCodecTest, StructurallyWrongRecordsAreRefused) {
  // One way to spoil a valid graph: change edits the graph of the full sample, and message is the
  // exact text FromGraph has to report for it.
  struct Case {
    const char* name;
    std::function<void(NrbfGraph&)> change;
    std::string message;
  };
  const std::string levelList =
      "class System.Collections.Generic.List`1[[Assets.Scripts.Game.LevelSaveData, Assembly-CSharp, "
      "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
  // The messages are compared whole, so rewording an error in the codec means changing it here
  // too.
  const Case cases[] = {
      {"root of another class",
       [](NrbfGraph& g) {
         // The settings object is already in the graph, so pointing the root at its index gives a
         // well-formed stream with the wrong root.
         g.SetRoot(pftest::SaveGraphSlot(g.At(g.RootIndex()), "m_settings").value.ReferenceIndex());
       },
       "the root object is class Assets.Scripts.Game.Settings, expected Assets.Scripts.Game.SaveData"},
      {"root that is a string", [](NrbfGraph& g) { g.SetRoot(g.Add(NrbfObject::MakeString("SaveData"))); },
       "the root object is a string, expected Assets.Scripts.Game.SaveData"},
      {"member missing",
       [](NrbfGraph& g) {
         auto& members = g.At(g.RootIndex()).Members();
         // Position 8, counted from zero, is m_coins in the member order above: m_levelIndex is 0,
         // m_settings 2 and m_gameplayStartCount 7. A new member placed before it would shift
         // this.
         members.erase(members.begin() + 8);
       },
       "Assets.Scripts.Game.SaveData lacks the member m_coins"},
      {"member of another type",
       [](NrbfGraph& g) {
         helperkit::NrbfMember& coins = pftest::SaveGraphSlot(g.At(g.RootIndex()), "m_coins");
         // Type and value change together; a value that disagrees with its declared type would be
         // a different fault.
         coins.type = helperkit::NrbfTypeInfo::Primitive(helperkit::NrbfPrimitiveType::Int32);
         coins.value = NrbfValue::Int32(5);
       },
       "member m_coins of Assets.Scripts.Game.SaveData is Int32, expected Int64"},
      {"settings missing",
       [](NrbfGraph& g) {
         pftest::SaveGraphSlot(g.At(g.RootIndex()), "m_settings").value = NrbfValue::Null();
       },
       "m_settings is null, expected Assets.Scripts.Game.Settings"},
      {"settings of another class",
       [](NrbfGraph& g) {
         // Overwrites the object at its index, so the root's reference stays valid but leads to
         // another class. The new object has no members, yet the message is about the class: that
         // is checked before the members.
         g.At(pftest::SaveGraphSlot(g.At(g.RootIndex()), "m_settings").value.ReferenceIndex()) =
             NrbfObject::MakeClass("Assets.Scripts.Game.LevelSaveData",
                                   std::string(SaveDataCodec::kLibraryName));
       },
       "m_settings is class Assets.Scripts.Game.LevelSaveData, expected Assets.Scripts.Game.Settings"},
      {"settings member missing",
       [](NrbfGraph& g) {
         g.At(pftest::SaveGraphSlot(g.At(g.RootIndex()), "m_settings").value.ReferenceIndex())
             .Members()
             .pop_back();
       },
       "Assets.Scripts.Game.Settings lacks the member graphicsQuality"},
      {"level item of another class",
       [](NrbfGraph& g) {
         NrbfObject& root = g.At(g.RootIndex());
         NrbfObject& items =
             pftest::SaveGraphMember(g, pftest::SaveGraphMember(g, root, "m_levels"), "_items");
         // Item 1 now refers to the settings object, which the root refers to as well. Item
         // numbers in the messages count from zero.
         items.Elements()[1] = pftest::SaveGraphSlot(root, "m_settings").value;
       },
       "m_levels item 1 is class Assets.Scripts.Game.Settings, expected Assets.Scripts.Game.LevelSaveData"},
      {"level item null",
       [](NrbfGraph& g) {
         NrbfObject& root = g.At(g.RootIndex());
         // Slot 0 lies within _size, so a null there is a missing entry. The null in slot 3 of the
         // same array is spare capacity and is accepted.
         pftest::SaveGraphMember(g, pftest::SaveGraphMember(g, root, "m_levels"), "_items").Elements()[0] =
             NrbfValue::Null();
       },
       "m_levels item 0 is null, expected Assets.Scripts.Game.LevelSaveData"},
      {"size beyond the items",
       [](NrbfGraph& g) {
         NrbfObject& list = pftest::SaveGraphMember(g, g.At(g.RootIndex()), "m_unlockedSkinIndices");
         // With 8 slots the largest size that fits is 8, so 9 is one too many.
         pftest::SaveGraphSlot(list, "_size").value = NrbfValue::Int32(9);
       },
       "m_unlockedSkinIndices: _size 9 is outside the 8 slots of _items"},
      {"negative size",
       [](NrbfGraph& g) {
         NrbfObject& list = pftest::SaveGraphMember(g, g.At(g.RootIndex()), "m_levels");
         // A comparison with the slot count alone would let -1 through, so the lower end has its
         // own case.
         pftest::SaveGraphSlot(list, "_size").value = NrbfValue::Int32(-1);
       },
       "m_levels: _size -1 is outside the 4 slots of _items"},
      {"list of the wrong elements",
       [](NrbfGraph& g) {
         NrbfObject& root = g.At(g.RootIndex());
         // Both members now refer to the one list of levels; the error names the class of the
         // object found, not the type the member declares.
         pftest::SaveGraphSlot(root, "m_unlockedSkinIndices").value =
             pftest::SaveGraphSlot(root, "m_levels").value;
       },
       "m_unlockedSkinIndices is " + levelList + ", expected a List`1 of System.Int32"},
      {"Int32 list holding other numbers",
       [](NrbfGraph& g) {
         NrbfObject& list = pftest::SaveGraphMember(g, g.At(g.RootIndex()), "m_skinRVWatchCounts");
         // The slot's declared type is widened to fit the object array put behind it. The list
         // keeps its Int32 class name, so the fault shows when the items are read and the first
         // turns out to be an Int64.
         pftest::SaveGraphSlot(list, "_items").type = helperkit::NrbfTypeInfo::Object();
         NrbfObject& items = pftest::SaveGraphMember(g, list, "_items");
         items = NrbfObject::MakeArray(helperkit::NrbfTypeInfo::Object(),
                                       std::vector<NrbfValue>(items.Elements().size(), NrbfValue::Int64(1)));
       },
       "m_skinRVWatchCounts: item 0 is not an Int32"},
  };
  for (const Case& test : cases) {
    NrbfGraph graph = SaveDataCodec::ToGraph(pftest::SaveSampleFull());
    test.change(graph);
    // The graph goes through bytes because an error's offset refers to the stream. That writing
    // and reading succeed shows the format is intact and the refusal comes from the codec.
    const auto bytes = helperkit::NrbfWriter::Write(graph);
    ASSERT_TRUE(bytes.Ok()) << test.name << ": " << bytes.Error().ToString();
    const auto read = helperkit::NrbfReader::Read(bytes.Value());
    ASSERT_TRUE(read.Ok()) << test.name << ": " << read.Error().ToString();
    const auto result = SaveDataCodec::FromGraph(read.Value());
    ASSERT_FALSE(result.Ok()) << test.name;
    EXPECT_EQ(result.Error().message, test.message) << test.name;
    EXPECT_LT(result.Error().offset, bytes.Value().size())
        << test.name << ": the fault has a place in the stream";
  }
}

TEST(SaveDataCodecTest, TheFaultsPlaceIsTheOffendingRecord) {
  // With the settings made the root, the root's record follows directly on the library record,
  // which makes its offset easy to work out.
  NrbfGraph graph = SaveDataCodec::ToGraph(SaveData());
  graph.SetRoot(graph.Root()->FindMember("m_settings")->value.ReferenceIndex());
  const auto bytes = helperkit::NrbfWriter::Write(graph);
  ASSERT_TRUE(bytes.Ok());
  const auto read = helperkit::NrbfReader::Read(bytes.Value());
  ASSERT_TRUE(read.Ok());
  const auto result = SaveDataCodec::FromGraph(read.Value());
  ASSERT_FALSE(result.Ok());
  // Header (17 bytes), then the library record (1 + 4 + 1 + 70), then the root's record.
  EXPECT_EQ(result.Error().offset, 93u);
  // 17 + 1 + 4 + 1 + 70 = 93, where 70 is the length of the library name; a longer name would move
  // the record.
  EXPECT_EQ(bytes.Value()[93], 5) << "a ClassWithMembersAndTypes record starts there";
}

TEST(SaveDataFileTest, SavesAndLoadsTheRecordAndTellsWhyAFileIsUnreadable) {
  pftest::TempDir dir;
  const std::string file = dir.Path() + "/savedata.dat";
  EXPECT_EQ(game::SaveDataFile::Load(file).status, helperkit::SaveLoadStatus::NoFile);
  ASSERT_TRUE(game::SaveDataFile::Save(pftest::SaveSampleFull(), dir.Path(), file));
  const game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(file);
  ASSERT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(loaded.data, pftest::SaveSampleFull());

  // The general save function takes a graph of any class, so this file is a valid stream that the
  // record's codec refuses.
  NrbfGraph other;
  other.SetRoot(other.Add(NrbfObject::MakeClass("Assets.Scripts.Game.Settings", "Assembly-CSharp")));
  ASSERT_TRUE(helperkit::SaveDataFunctions::Save(other, dir.Path(), file));
  const game::SaveDataFile::LoadResult wrong = game::SaveDataFile::Load(file);
  EXPECT_EQ(wrong.status, helperkit::SaveLoadStatus::Unreadable);
  // The library name here is the 15 characters of Assembly-CSharp: 17 for the header and 1 + 4 + 1
  // + 15 for the library record make 38.
  EXPECT_EQ(wrong.error,
            "at byte 38: the root object is class Assets.Scripts.Game.Settings, expected "
            "Assets.Scripts.Game.SaveData");
  EXPECT_EQ(wrong.data, SaveData()) << "a fresh record, nothing half read";
}

}  // namespace

namespace {

// The save manager repairs a null settings record and null level entries; the reader hands them
// over as holes when asked and refuses them otherwise.
TEST(SaveDataCodecTest, NullSettingsAndLevelEntriesAreHolesWhenTheCallerTakesThem) {
  const SaveData sample = pftest::SaveSampleFull();
  const auto bytes = helperkit::NrbfWriter::Write(pftest::SaveGraphWithHoles(sample));
  ASSERT_TRUE(bytes.Ok());
  const auto read = helperkit::NrbfReader::Read(bytes.Value());
  ASSERT_TRUE(read.Ok()) << read.Error().ToString();
  EXPECT_FALSE(SaveDataCodec::FromGraph(read.Value()).Ok());

  game::SaveDataHoles holes;
  // Had the 7 survived, the comparison below would find two indices instead of one.
  holes.nullLevels = {7};  // cleared first
  const auto result = SaveDataCodec::FromGraph(read.Value(), &holes);
  ASSERT_TRUE(result.Ok()) << result.Error().ToString();
  EXPECT_TRUE(holes.settingsMissing);
  EXPECT_EQ(holes.nullLevels, (std::vector<std::size_t>{1}));
  // A hole holds default values in the record, and its neighbours keep their places: item 2 is
  // still item 2.
  EXPECT_EQ(result.Value().m_settings, game::Settings());
  EXPECT_EQ((*result.Value().m_levels)[1], game::LevelSaveData());
  EXPECT_EQ((*result.Value().m_levels)[2], (*sample.m_levels)[2]);
  EXPECT_EQ(result.Value().m_coins, sample.m_coins);

  NrbfGraph broken = pftest::SaveGraphWithHoles(sample);
  // The value becomes an Int32 while the declared type stays Int64. This graph goes straight to
  // FromGraph, without the writer.
  pftest::SaveGraphSlot(broken.At(broken.RootIndex()), "m_coins").value = NrbfValue::Int32(1);
  // The holes object still carries the result of the successful read, so the next check shows that
  // a failed read empties it.
  EXPECT_FALSE(SaveDataCodec::FromGraph(broken, &holes).Ok());
  EXPECT_FALSE(holes.Any()) << "a refused record leaves no holes behind";
}

}  // namespace
