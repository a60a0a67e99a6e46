#pragma once

#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SaveDataHoles.h"
#include "helper_kit/save/SaveLoadResult.h"

namespace game {

/// The save record in its file: SaveDataFunctions with SaveDataCodec's mapping. Main thread only.
class SaveDataFile {
 public:
  /// What Load gives.
  struct LoadResult {
    helperkit::SaveLoadStatus status = helperkit::SaveLoadStatus::NoFile;
    /// The record when status is Loaded; a fresh record otherwise.
    SaveData data;
    /// Why the file is unreadable (with the byte offset of the fault); empty otherwise.
    std::string error;
    /// Null references the file held where the record needs objects (read as fresh values).
    SaveDataHoles holes;
    /// Members the file holds that the record has no field for ("SaveData.m_newCounter"; see
    /// SaveDataCodec::FromGraph): the next save drops them.
    std::vector<std::string> unknownMembers;
  };

  /// Writes `data` atomically (SaveDataFunctions::Save: failures are logged and give false).
  static bool Save(const SaveData& data, const std::string& folderPath, const std::string& filePath);
  /// Reads the record. NoFile when there is none; Unreadable, with the reason, for a file that cannot be
  /// read, holds no valid stream or holds no save record (SaveDataCodec::FromGraph). A null
  /// `m_settings` and null `m_levels` items load, listed in `holes`. Logs nothing and repairs nothing;
  /// keeping an unreadable file aside is the caller's choice (SaveDataFunctions::KeepAside).
  static LoadResult Load(const std::string& filePath);
};

}  // namespace game
