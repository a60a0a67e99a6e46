#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SaveDataHoles.h"
#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/NrbfResult.h"

namespace game {

/// The save record as an MS-NRBF object graph and back: the classes "Assets.Scripts.Game.SaveData",
/// "...Settings" and "...LevelSaveData" of the library kLibraryName, with their members under their
/// field names, in declaration order, with .NET's types (Int32, Int64, Boolean, class references,
/// List<Int32> and List<LevelSaveData> as system classes). Lists keep the capacity and version they
/// carry (GrowableList), so a record read and written back unchanged gives the same bytes; the empty
/// Int32 lists of one record share one empty array, as .NET's do.
///
/// Reading repairs nothing: it takes exactly what the file holds, matching members by name (extra
/// members, as a later version of the record would write, are ignored and can be listed), and returns an
/// error for anything that does not fit the record: a root of another class, a missing member or one of
/// another type, a null `m_settings`, a list that is not a List`1 of the right element type, a `_size` beyond
/// `_items`, or an `m_levels` item that is null or not a LevelSaveData. A LevelSaveData referred to twice
/// reads as two equal copies.
///
/// A null `m_settings` and null `m_levels` items (which the game's C# record could hold, and would
/// crash on) are refused too, unless the caller asks for them to be taken as holes: then they read
/// as fresh values and are listed in the SaveDataHoles, for the save manager to repair.
class SaveDataCodec {
 public:
  /// The library (assembly) name written for the record classes.
  static constexpr std::string_view kLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kSaveDataClass = "Assets.Scripts.Game.SaveData";
  static constexpr std::string_view kSettingsClass = "Assets.Scripts.Game.Settings";
  static constexpr std::string_view kLevelSaveDataClass = "Assets.Scripts.Game.LevelSaveData";

  /// The graph of `data`, rooted at its SaveData object.
  static helperkit::NrbfGraph ToGraph(const SaveData& data);
  /// The record held by `graph`, or what does not fit (with the byte offset when the graph was read).
  /// With `holes`, a null `m_settings` or null `m_levels` items are accepted and listed there (it is
  /// cleared first); without, they are faults. With `unknownMembers`, the members of the three
  /// record classes that this record has no field for are listed there as "Class.member"
  /// ("SaveData.m_newCounter"), sorted, each once: saving the record back would drop them.
  static helperkit::NrbfResult<SaveData> FromGraph(const helperkit::NrbfGraph& graph,
                                                   SaveDataHoles* holes = nullptr,
                                                   std::vector<std::string>* unknownMembers = nullptr);
};

}  // namespace game
