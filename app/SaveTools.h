#pragma once

#include <ostream>
#include <string>

#include "engine/content/JsonValue.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataHoles.h"

namespace pratfall {

/// `pratfall save dump [FILE]` and `pratfall save check FILE`: the save file as JSON, and whether a
/// file loads and what loading it would repair. Neither changes the file. Exit codes: 0 when the
/// file loads, 1 when it is missing or unreadable (the reason, with the byte offset of the fault,
/// on standard error, or in the JSON report).
class SaveTools {
 public:
  /// The most level templates Check counts with (its repairs make one entry per level).
  static constexpr int kMaxLevels = 10000;

  /// The player's save file in `dataDir` (the default data folder when empty).
  static std::string DefaultSaveFile(const std::string& dataDir);

  /// Prints the record in `file` as JSON whose keys are the record's field names, exactly as the file
  /// holds it (a null list or settings record as null), indented or on one line (`oneLine`).
  static int Dump(const std::string& file, bool oneLine, std::ostream& out, std::ostream& err);

  /// Loads `file` and repairs it as the game would, against the content in `contentDir` (its skin
  /// table and tuning record) and `numTotalLevels` level templates (0 to kMaxLevels; exit code 2
  /// otherwise), and reports the outcome: plain text, or one line of JSON with `json`. Members the
  /// record has no field for are listed too: the game keeps a copy of such a file before its first
  /// save over it.
  static int Check(const std::string& file, const std::string& contentDir, int numTotalLevels, bool json,
                   std::ostream& out, std::ostream& err);

  /// The record as the JSON Dump prints; the holes print as null.
  static engine::JsonValue ToJson(const game::SaveData& data, const game::SaveDataHoles& holes);
};

}  // namespace pratfall
