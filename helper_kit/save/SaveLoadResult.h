#pragma once

#include <cstdint>
#include <string>

#include "helper_kit/save/NrbfGraph.h"

namespace helperkit {

/// How loading a save file went.
enum class SaveLoadStatus : std::int32_t {
  /// The file was read; the graph holds it.
  Loaded = 0,
  /// There is no file (a first launch, or a run that keeps nothing).
  NoFile = 1,
  /// A file exists but could not be read or is no valid stream; its bytes are untouched.
  Unreadable = 2
};

/// What SaveDataFunctions::Load gives.
struct SaveLoadResult {
  SaveLoadStatus status = SaveLoadStatus::NoFile;
  /// The object graph; only meaningful when status is Loaded.
  NrbfGraph graph;
  /// Why the file is unreadable (the file system's reason or the reader's error with its byte offset);
  /// empty otherwise.
  std::string error;
};

}  // namespace helperkit
