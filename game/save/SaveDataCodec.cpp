/*
 * Translates the save record to and from an NRBF object graph, the .NET binary serialization
 * layout. Writing adds the settings, the lists and the level entries to the graph first, then a
 * root object that refers to them. Reading checks the root's class and fetches every member by
 * name through one reader object, which keeps the first error and turns later reads into no-ops,
 * so success is checked once at the end. The member names are spelled out in both directions and
 * have to stay the same in both.
 */
#include "game/save/SaveDataCodec.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "helper_kit/save/NrbfListCodec.h"

namespace game {

namespace {

using helperkit::NrbfError;
using helperkit::NrbfGraph;
using helperkit::NrbfMember;
using helperkit::NrbfObject;
using helperkit::NrbfPrimitiveType;
using helperkit::NrbfTypeInfo;
using helperkit::NrbfValue;

NrbfTypeInfo SaveDataCodecPrimitive(NrbfPrimitiveType type) {
  return NrbfTypeInfo::Primitive(type);
}

// Gives the list's full class name, element type and library included. ToGraph declares both
// integer list members with it.
std::string SaveDataCodecInt32ListName() {
  return helperkit::NrbfListCodec::ListClassName("System.Int32", helperkit::NrbfListCodec::kSystemLibrary);
}

std::string SaveDataCodecLevelListName() {
  return helperkit::NrbfListCodec::ListClassName(SaveDataCodec::kLevelSaveDataClass,
                                                 SaveDataCodec::kLibraryName);
}

// An absent list becomes a null reference, while an empty one is still written as a list object,
// so the two stay distinct in the graph. `sharedEmpty` belongs to the caller and is handed to each
// call in turn, so what the list codec puts there for one list is available for the next.
NrbfValue SaveDataCodecAddInt32List(NrbfGraph& graph,
                                    const std::optional<helperkit::GrowableList<std::int32_t>>& list,
                                    std::optional<NrbfValue>& sharedEmpty) {
  if (!list) {
    return NrbfValue::Null();
  }
  return helperkit::NrbfListCodec::AddInt32List(graph, *list, &sharedEmpty);
}

// Reads one record's members by name; the first fault wins and later reads do nothing.
class SaveDataCodecReader {
 public:
  // `holes` chooses how nulls are treated. With it, a null settings object or a null level entry
  // is noted and reading goes on; with nullptr, either one is an error. The graph is held by
  // reference and has to outlive the reader.
  SaveDataCodecReader(const NrbfGraph& graph, SaveDataHoles* holes) : m_graph(graph), m_holes(holes) {}

  bool Failed() const { return m_error.has_value(); }
  // May only be called once Failed() is true, since it dereferences the optional unchecked.
  const NrbfError& Error() const { return *m_error; }

  void Fail(std::string message, std::size_t offset) {
    // Later faults are dropped, so the message names the first thing that went wrong in reading
    // order.
    if (!m_error) {
      m_error = NrbfError{std::move(message), offset};
    }
  }

  // The class instance `value` refers to, when it is one of `className`.
  const NrbfObject* Instance(const NrbfValue& value, std::string_view className, const std::string& what,
                             std::size_t offset) {
    if (Failed()) {
      return nullptr;
    }
    // Null is tested before resolving, so that the message tells a null apart from a value that is
    // no object reference.
    if (value.IsNull()) {
      Fail(what + " is null, expected " + std::string(className), offset);
      return nullptr;
    }
    const NrbfObject* object = m_graph.Resolve(value);
    if (object == nullptr) {
      Fail(what + " is no object reference, expected " + std::string(className), offset);
      return nullptr;
    }
    // The class name has to match exactly. The error points at the object itself when its stream
    // offset is known, otherwise at the offset the caller passed for the place that refers to it.
    if (!object->IsClass() || object->ClassName() != className) {
      Fail(what + " is " + object->Describe() + ", expected " + std::string(className),
           object->StreamOffset() == NrbfError::kNoOffset ? offset : object->StreamOffset());
      return nullptr;
    }
    return object;
  }

  const NrbfMember* Member(const NrbfObject& object, std::string_view name) {
    if (Failed()) {
      return nullptr;
    }
    // Noted before the lookup, and per object, because UnknownMembers later compares these names
    // with what the object really holds. The views are kept without copying, so callers must pass
    // names that outlive the reader, such as string literals.
    m_readNames[&object].push_back(name);
    const NrbfMember* member = object.FindMember(name);
    if (member == nullptr) {
      Fail(object.ClassName() + " lacks the member " + std::string(name), object.StreamOffset());
    }
    return member;
  }

  // Copies one member into `out` when its stored type is the expected one. No conversion between
  // types is tried: an Int32 stored where Int64 is expected is a failure. On any failure `out`
  // keeps the value it had.
  template <typename T>
  void Primitive(const NrbfObject& object, std::string_view name, NrbfPrimitiveType type, T& out) {
    const NrbfMember* member = Member(object, name);
    if (member == nullptr) {
      return;
    }
    if (!member->value.Is(type)) {
      Fail("member " + member->name + " of " + object.ClassName() + " is " + Describe(member->value) +
               ", expected " + std::string(helperkit::NrbfPrimitiveTypeName(type)),
           OffsetOf(*member, object));
      return;
    }
    // The value arrives as 64 raw bits. The cast to a 32-bit field keeps the low half, so low bits
    // of 0xFFFFFFFF read as -1. For a bool, any set bit means true.
    const std::uint64_t bits = member->value.RawBits();
    if constexpr (std::is_same_v<T, bool>) {
      out = bits != 0;
    } else {
      out = static_cast<T>(bits);
    }
  }

  // Passes the member to the list codec and takes over its error unchanged, with message and
  // offset. Unlike Settings and Levels, this read never reports holes.
  void Int32List(const NrbfObject& object, std::string_view name,
                 std::optional<helperkit::GrowableList<std::int32_t>>& out) {
    const NrbfMember* member = Member(object, name);
    if (member == nullptr) {
      return;
    }
    auto list = helperkit::NrbfListCodec::ReadInt32List(m_graph, member->value, member->name,
                                                        OffsetOf(*member, object));
    if (!list) {
      Fail(list.Error().message, list.Error().offset);
      return;
    }
    out = std::move(list).Value();
  }

  void Settings(const NrbfObject& object, game::Settings& out) {
    const NrbfMember* member = Member(object, "m_settings");
    if (member == nullptr) {
      return;
    }
    // Leaves `out` at its defaults and lets the caller know through the flag. Only a null value is
    // tolerated: a record without the member at all has already failed in Member.
    if (m_holes != nullptr && member->value.IsNull()) {
      m_holes->settingsMissing = true;
      return;
    }
    const NrbfObject* settings =
        Instance(member->value, SaveDataCodec::kSettingsClass, "m_settings", OffsetOf(*member, object));
    if (settings == nullptr) {
      return;
    }
    // These need no checks in between, because after a failure each further call returns without
    // touching its field.
    Primitive(*settings, "sfxOn", NrbfPrimitiveType::Boolean, out.sfxOn);
    Primitive(*settings, "musicOn", NrbfPrimitiveType::Boolean, out.musicOn);
    Primitive(*settings, "vibration", NrbfPrimitiveType::Boolean, out.vibration);
    Primitive(*settings, "graphicsQuality", NrbfPrimitiveType::Int32, out.graphicsQuality);
  }

  void Levels(const NrbfObject& object, std::optional<helperkit::GrowableList<LevelSaveData>>& out) {
    const NrbfMember* member = Member(object, "m_levels");
    if (member == nullptr) {
      return;
    }
    auto view = helperkit::NrbfListCodec::Read(m_graph, member->value, SaveDataCodec::kLevelSaveDataClass,
                                               "m_levels", OffsetOf(*member, object));
    if (!view) {
      Fail(view.Error().message, view.Error().offset);
      return;
    }
    // A null list is a valid result and stays absent, unlike a list with no items, which becomes
    // an empty GrowableList below.
    if (!view.Value()) {
      out.reset();
      return;
    }
    const helperkit::NrbfListCodec::View& list = *view.Value();
    // Sized by the list's item count, not by its capacity. Each entry starts with default values,
    // which a null item keeps.
    std::vector<LevelSaveData> levels(static_cast<std::size_t>(list.size));
    for (std::size_t i = 0; i < levels.size() && !Failed(); ++i) {
      // The index is recorded so that the caller can tell this default entry from a level really
      // saved with zeros. The entry keeps its place, since levels are looked up by index. Without
      // `holes`, Instance turns the null into an error.
      if (m_holes != nullptr && list.items->Elements()[i].IsNull()) {
        m_holes->nullLevels.push_back(i);
        continue;
      }
      const NrbfObject* level = Instance(list.items->Elements()[i], SaveDataCodec::kLevelSaveDataClass,
                                         "m_levels item " + std::to_string(i), list.items->StreamOffset());
      if (level == nullptr) {
        return;
      }
      Primitive(*level, "highscore", NrbfPrimitiveType::Int32, levels[i].highscore);
      Primitive(*level, "stars", NrbfPrimitiveType::Int32, levels[i].stars);
      Primitive(*level, "bonusLevelUnlocked", NrbfPrimitiveType::Boolean, levels[i].bonusLevelUnlocked);
    }
    // Capacity and version are carried along with the items because ToGraph writes both back. If
    // an item's member failed in the loop, the list is still set here, but FromGraph then discards
    // the whole record.
    out = helperkit::GrowableList<LevelSaveData>::FromSaved(std::move(levels), list.Capacity(), list.version);
  }

  // The members of the records read that none of the reads asked for, as "Class.member" (the
  // class's last name part), sorted and each once.
  std::vector<std::string> UnknownMembers() const {
    // The set sorts the names, which hides the map's unspecified order, and it reports a member
    // found in many level entries just once.
    std::set<std::string> unknown;
    for (const auto& [object, names] : m_readNames) {
      const std::string& className = object->ClassName();
      // For a name with no dot, rfind gives npos and adding 1 wraps to 0, so the whole name is
      // kept. "A.B.Thing" gives "Thing".
      const std::string shortName = className.substr(className.rfind('.') + 1);
      for (const NrbfMember& member : object->Members()) {
        // Only objects that went through Member are looked at: the root, the settings and the
        // level entries. List objects are read by the list codec and do not show up here.
        if (std::find(names.begin(), names.end(), member.name) == names.end()) {
          unknown.insert(shortName + "." + member.name);
        }
      }
    }
    return std::vector<std::string>(unknown.begin(), unknown.end());
  }

 private:
  // Falls back to the owning object's position when the member has none of its own, so an error
  // points as near to the fault as is known.
  static std::size_t OffsetOf(const NrbfMember& member, const NrbfObject& owner) {
    return member.offset == NrbfError::kNoOffset ? owner.StreamOffset() : member.offset;
  }

  static std::string Describe(const NrbfValue& value) {
    if (value.IsNull()) {
      return "null";
    }
    if (value.IsReference()) {
      return "a reference";
    }
    return std::string(helperkit::NrbfPrimitiveTypeName(value.PrimitiveType()));
  }

  const NrbfGraph& m_graph;
  SaveDataHoles* m_holes;
  // Empty as long as every read has succeeded. Once set it is never replaced, and it stops all
  // further reads.
  std::optional<NrbfError> m_error;
  // The member names asked of each record object (the names are the reader's own literals).
  std::unordered_map<const NrbfObject*, std::vector<std::string_view>> m_readNames;
};

}  // namespace

// Builds the graph from the inside out: an object is added once the references it holds exist, and
// the root comes last.
NrbfGraph SaveDataCodec::ToGraph(const SaveData& data) {
  NrbfGraph graph;
  const std::string library(kLibraryName);
  const NrbfTypeInfo int32 = SaveDataCodecPrimitive(NrbfPrimitiveType::Int32);
  const NrbfTypeInfo int64 = SaveDataCodecPrimitive(NrbfPrimitiveType::Int64);
  const NrbfTypeInfo boolean = SaveDataCodecPrimitive(NrbfPrimitiveType::Boolean);

  NrbfObject settings = NrbfObject::MakeClass(std::string(kSettingsClass), library);
  settings.AddMember("sfxOn", boolean, NrbfValue::Boolean(data.m_settings.sfxOn))
      .AddMember("musicOn", boolean, NrbfValue::Boolean(data.m_settings.musicOn))
      .AddMember("vibration", boolean, NrbfValue::Boolean(data.m_settings.vibration))
      .AddMember("graphicsQuality", int32, NrbfValue::Int32(data.m_settings.graphicsQuality));
  const NrbfValue settingsRef = graph.AddReference(std::move(settings));

  // Declared outside both calls so that the second list sees what the first one left in it.
  std::optional<NrbfValue> sharedEmpty;
  const NrbfValue unlocked = SaveDataCodecAddInt32List(graph, data.m_unlockedSkinIndices, sharedEmpty);
  const NrbfValue watchCounts = SaveDataCodecAddInt32List(graph, data.m_skinRVWatchCounts, sharedEmpty);

  NrbfValue levels;
  // An absent list skips this block and leaves `levels` as it was made. An empty list goes through
  // it and is written as a list with no items.
  if (data.m_levels) {
    std::vector<NrbfValue> items;
    items.reserve(data.m_levels->Count());
    for (const LevelSaveData& level : *data.m_levels) {
      NrbfObject entry = NrbfObject::MakeClass(std::string(kLevelSaveDataClass), library);
      entry.AddMember("highscore", int32, NrbfValue::Int32(level.highscore))
          .AddMember("stars", int32, NrbfValue::Int32(level.stars))
          .AddMember("bonusLevelUnlocked", boolean, NrbfValue::Boolean(level.bonusLevelUnlocked));
      // Each entry becomes an object of its own in the graph, and the list holds only references
      // to them, in level order.
      items.push_back(graph.AddReference(std::move(entry)));
    }
    // The saved capacity and version go along with the items, so a list that was read and not
    // changed is written with the same numbers.
    levels = helperkit::NrbfListCodec::AddClassList(graph, std::string(kLevelSaveDataClass), library,
                                                    std::move(items), data.m_levels->Capacity(),
                                                    data.m_levels->Version());
  }

  // The member's declared type is the list class even when its value is null, so the root's layout
  // does not depend on which lists exist.
  const NrbfTypeInfo int32List = NrbfTypeInfo::SystemClass(SaveDataCodecInt32ListName());
  NrbfObject root = NrbfObject::MakeClass(std::string(kSaveDataClass), library);
  // The order of these calls is the order of the members in the saved record and follows
  // SaveData's own. FromGraph looks members up by name, so a new one needs a matching read there,
  // and records saved without it will then fail to load.
  root.AddMember("m_levelIndex", int32, NrbfValue::Int32(data.m_levelIndex))
      .AddMember("m_numCompletedLevels", int32, NrbfValue::Int32(data.m_numCompletedLevels))
      .AddMember("m_settings", NrbfTypeInfo::Class(std::string(kSettingsClass), library), settingsRef)
      .AddMember("m_hasSeenPrivacyPolicy", boolean, NrbfValue::Boolean(data.m_hasSeenPrivacyPolicy))
      .AddMember("m_hasConsentAnalytics", boolean, NrbfValue::Boolean(data.m_hasConsentAnalytics))
      .AddMember("m_hasConsentAdvertising", boolean, NrbfValue::Boolean(data.m_hasConsentAdvertising))
      .AddMember("m_levelCount", int32, NrbfValue::Int32(data.m_levelCount))
      .AddMember("m_gameplayStartCount", int32, NrbfValue::Int32(data.m_gameplayStartCount))
      .AddMember("m_coins", int64, NrbfValue::Int64(data.m_coins))
      .AddMember("m_unlockedSkinIndices", int32List, unlocked)
      .AddMember("m_equippedCharacterSkin", int32, NrbfValue::Int32(data.m_equippedCharacterSkin))
      .AddMember("m_skinRVWatchCounts", int32List, watchCounts)
      .AddMember("m_hasSeenReviewPrompt", boolean, NrbfValue::Boolean(data.m_hasSeenReviewPrompt))
      .AddMember("m_levels", NrbfTypeInfo::SystemClass(SaveDataCodecLevelListName()), levels)
      .AddMember("m_timeLastDailyRewardUnlocked", int64, NrbfValue::Int64(data.m_timeLastDailyRewardUnlocked))
      .AddMember("m_dailyRewardStartIndex", int32, NrbfValue::Int32(data.m_dailyRewardStartIndex))
      .AddMember("m_dailyRewardCount", int32, NrbfValue::Int32(data.m_dailyRewardCount))
      .AddMember("m_timeLastDailyRewardRV", int64, NrbfValue::Int64(data.m_timeLastDailyRewardRV))
      .AddMember("m_equippedArrowSkin", int32, NrbfValue::Int32(data.m_equippedArrowSkin))
      .AddMember("m_leaderboardTotalScore", int64, NrbfValue::Int64(data.m_leaderboardTotalScore));
  graph.SetRoot(graph.Add(std::move(root)));
  return graph;
}

helperkit::NrbfResult<SaveData> SaveDataCodec::FromGraph(const NrbfGraph& graph, SaveDataHoles* holes,
                                                         std::vector<std::string>* unknownMembers) {
  using Result = helperkit::NrbfResult<SaveData>;
  // Both outputs are cleared before anything can fail, so an early return leaves no results of a
  // previous call in them.
  if (holes != nullptr) {
    *holes = SaveDataHoles();
  }
  if (unknownMembers != nullptr) {
    unknownMembers->clear();
  }
  const NrbfObject* root = graph.Root();
  // The root is checked here and not by the reader, because Instance needs a value that refers to
  // an object and the root is already the object.
  if (root == nullptr) {
    return Result::Failure("the graph has no root object");
  }
  if (!root->IsClass() || root->ClassName() != kSaveDataClass) {
    return Result::Failure(
        "the root object is " + root->Describe() + ", expected " + std::string(kSaveDataClass),
        root->StreamOffset());
  }
  SaveDataCodecReader reader(graph, holes);
  // Starts with the defaults of a new record. On success these remain only where a hole was
  // reported, since every other member is either read or causes a failure.
  SaveData data;
  // Members are found by name, so the order of the reads affects only which fault is reported when
  // there are several.
  reader.Primitive(*root, "m_levelIndex", NrbfPrimitiveType::Int32, data.m_levelIndex);
  reader.Primitive(*root, "m_numCompletedLevels", NrbfPrimitiveType::Int32, data.m_numCompletedLevels);
  reader.Settings(*root, data.m_settings);
  reader.Primitive(*root, "m_hasSeenPrivacyPolicy", NrbfPrimitiveType::Boolean, data.m_hasSeenPrivacyPolicy);
  reader.Primitive(*root, "m_hasConsentAnalytics", NrbfPrimitiveType::Boolean, data.m_hasConsentAnalytics);
  reader.Primitive(*root, "m_hasConsentAdvertising", NrbfPrimitiveType::Boolean,
                   data.m_hasConsentAdvertising);
  reader.Primitive(*root, "m_levelCount", NrbfPrimitiveType::Int32, data.m_levelCount);
  reader.Primitive(*root, "m_gameplayStartCount", NrbfPrimitiveType::Int32, data.m_gameplayStartCount);
  reader.Primitive(*root, "m_coins", NrbfPrimitiveType::Int64, data.m_coins);
  reader.Int32List(*root, "m_unlockedSkinIndices", data.m_unlockedSkinIndices);
  reader.Primitive(*root, "m_equippedCharacterSkin", NrbfPrimitiveType::Int32, data.m_equippedCharacterSkin);
  reader.Int32List(*root, "m_skinRVWatchCounts", data.m_skinRVWatchCounts);
  reader.Primitive(*root, "m_hasSeenReviewPrompt", NrbfPrimitiveType::Boolean, data.m_hasSeenReviewPrompt);
  reader.Levels(*root, data.m_levels);
  reader.Primitive(*root, "m_timeLastDailyRewardUnlocked", NrbfPrimitiveType::Int64,
                   data.m_timeLastDailyRewardUnlocked);
  reader.Primitive(*root, "m_dailyRewardStartIndex", NrbfPrimitiveType::Int32, data.m_dailyRewardStartIndex);
  reader.Primitive(*root, "m_dailyRewardCount", NrbfPrimitiveType::Int32, data.m_dailyRewardCount);
  reader.Primitive(*root, "m_timeLastDailyRewardRV", NrbfPrimitiveType::Int64, data.m_timeLastDailyRewardRV);
  reader.Primitive(*root, "m_equippedArrowSkin", NrbfPrimitiveType::Int32, data.m_equippedArrowSkin);
  reader.Primitive(*root, "m_leaderboardTotalScore", NrbfPrimitiveType::Int64, data.m_leaderboardTotalScore);
  // One check covers all reads above. A failure gives back no part of the record, and the holes
  // found so far are cleared too, so they never describe data the caller did not get.
  // `unknownMembers` stays empty in that case.
  if (reader.Failed()) {
    if (holes != nullptr) {
      *holes = SaveDataHoles();
    }
    return Result::Failure(reader.Error());
  }
  // Asked for only after all reads have succeeded. A read that stopped early would leave names
  // unasked, and known members would be listed as unknown.
  if (unknownMembers != nullptr) {
    *unknownMembers = reader.UnknownMembers();
  }
  return Result::Success(std::move(data));
}

}  // namespace game
