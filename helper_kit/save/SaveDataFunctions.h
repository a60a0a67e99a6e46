#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/SaveLoadResult.h"

namespace helperkit {

/// Storage of one object graph in one file, in the MS-NRBF format of .NET's BinaryFormatter. Keeps no
/// state; main thread only (saving blocks for the duration of the write).
///
/// Writes never leave a half-written file: the stream goes to a new file beside the old one, which is
/// flushed to disk and then renamed over it, so a crash or a full disk leaves the old file or the new
/// one. Loading tells a missing file (a first launch) from one that exists and cannot be read, and an
/// unreadable file can be kept aside so that nothing is destroyed silently.
class SaveDataFunctions {
 public:
  /// Longest file Load accepts.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  /// Appended to the name of an unreadable file kept aside.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";
  /// Appended to the name of the copy KeepCopy makes.
  static constexpr std::string_view kCopySuffix = ".kept";

  /// Sets `folderPath` to the persistent data folder and `filePath` to it joined with `saveFileName` +
  /// ".dat". Both are empty when the run keeps nothing (no data folder). No file access; needs an engine.
  static void MakePaths(std::string_view saveFileName, std::string& folderPath, std::string& filePath);

  /// Writes `saveData` to `filePath`, creating `folderPath` (and its parents) first when missing.
  /// Returns true when the new stream is on disk. On any failure (folder, serialization, writing) it
  /// logs the error "Failed to write save data file! exception: {reason}" and returns false; an
  /// existing file is then unchanged. An empty `filePath` (a run that keeps nothing) returns false
  /// without a log line.
  static bool Save(const NrbfGraph& saveData, const std::string& folderPath, const std::string& filePath);

  /// Reads the graph in `filePath`. NoFile when nothing exists there (or the path is empty); Unreadable,
  /// with the reason, for a file that cannot be read, is larger than kMaxFileBytes or holds no valid
  /// stream. Logs nothing; bytes after the stream's end are ignored.
  static SaveLoadResult Load(const std::string& filePath);

  /// Renames the file at `filePath` to "<filePath>.unreadable" (".unreadable.N" with the lowest N not
  /// taken; an earlier file kept aside is never replaced) so that its bytes are kept, and logs the
  /// warning "Unreadable save data file kept as {new path}: {reason}". Returns the new path, or ""
  /// after logging an error when the file could not be moved.
  static std::string KeepAside(const std::string& filePath, std::string_view reason);
  /// Copies the file at `filePath` to "<filePath>.kept" (".kept.N" as KeepAside names them; never
  /// over an earlier copy) before a save overwrites what it holds, and logs the warning "Save data
  /// file copied to {copy} before saving over it: {reason}". Returns the copy's path, or "" after
  /// logging an error when no copy could be made.
  static std::string KeepCopy(const std::string& filePath, std::string_view reason);
  /// Removes the temporary files ("<filePath>.tmp<pid>") that saves killed mid-write left behind,
  /// only those whose process is gone, logging each as the info "Removed an unfinished save data
  /// file: {path}". Call at start, before the first save.
  static void RemoveStaleTemporaries(const std::string& filePath);
};

}  // namespace helperkit
