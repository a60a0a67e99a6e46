/*
 * Joins two layers in both directions: saving maps the record to an object graph and hands that to
 * the file functions, loading reads a graph and maps it back.
 */
#include "game/save/SaveDataFile.h"

#include <utility>

#include "game/save/SaveDataCodec.h"
#include "helper_kit/save/SaveDataFunctions.h"

namespace game {

bool SaveDataFile::Save(const SaveData& data, const std::string& folderPath, const std::string& filePath) {
  return helperkit::SaveDataFunctions::Save(SaveDataCodec::ToGraph(data), folderPath, filePath);
}

SaveDataFile::LoadResult SaveDataFile::Load(const std::string& filePath) {
  LoadResult result;
  helperkit::SaveLoadResult file = helperkit::SaveDataFunctions::Load(filePath);
  result.status = file.status;
  result.error = std::move(file.error);
  if (file.status != helperkit::SaveLoadStatus::Loaded) {
    return result;
  }
  // Passing both lists lets nulls and extra members load; a graph that still does not fit turns a
  // file that read well into Unreadable.
  auto data = SaveDataCodec::FromGraph(file.graph, &result.holes, &result.unknownMembers);
  if (!data) {
    result.status = helperkit::SaveLoadStatus::Unreadable;
    result.error = data.Error().ToString();
    return result;
  }
  result.data = std::move(data).Value();
  return result;
}

}  // namespace game
