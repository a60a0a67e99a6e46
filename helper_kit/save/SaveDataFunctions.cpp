/*
 * Moves one object graph between memory and a file and reports failure through return values.
 * Saving serializes the whole graph in memory before the file writer is given anything, so a graph
 * that cannot be serialized leaves the old file alone. Loading is a chain of checks, status, type,
 * size, bytes and then parsing, where the first that fails decides the result. The paths set by
 * MakePaths are passed back in by the caller, and an empty file path makes both Save and Load
 * return early.
 */
#include "helper_kit/save/SaveDataFunctions.h"

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"

namespace helperkit {

namespace {

// Returns false so that Save can log and leave in a single statement.
bool SaveDataFunctionsFail(std::string_view reason) {
  engine::Log::Error("Failed to write save data file! exception: " + std::string(reason));
  return false;
}

SaveLoadResult SaveDataFunctionsUnreadable(std::string error) {
  SaveLoadResult result;
  result.status = SaveLoadStatus::Unreadable;
  result.error = std::move(error);
  return result;
}

// The error when nothing was kept (`kept` empty), else the warning naming what was.
void SaveDataFunctionsLogKept(const std::string& kept, const std::string& failed, const std::string& done) {
  if (kept.empty()) {
    engine::Log::Error(failed);
  } else {
    engine::Log::Warning(done);
  }
}

}  // namespace

void SaveDataFunctions::MakePaths(std::string_view saveFileName, std::string& folderPath,
                                  std::string& filePath) {
  folderPath = engine::Application::PersistentDataPath();
  // An empty folder must not reach the join below: an empty path joined with "slot.dat" is the
  // relative path "slot.dat", which would put the save in the working directory.
  if (folderPath.empty()) {
    filePath.clear();
    return;
  }
  // The suffix is added as text, so dots in the name survive: "slot.1" becomes "slot.1.dat".
  filePath = (std::filesystem::path(folderPath) / (std::string(saveFileName) + ".dat")).string();
}

bool SaveDataFunctions::Save(const NrbfGraph& saveData, const std::string& folderPath,
                             const std::string& filePath) {
  if (filePath.empty()) {
    return false;
  }
  std::error_code ec;
  // The error_code overload keeps this test from throwing. An error counts as "not a directory",
  // so MakeFolders is tried and supplies the reason to log.
  if (!folderPath.empty() && !std::filesystem::is_directory(folderPath, ec)) {
    std::string reason;
    if (!engine::AtomicFile::MakeFolders(folderPath, &reason)) {
      return SaveDataFunctionsFail(reason);
    }
  }
  auto bytes = NrbfWriter::Write(saveData);
  if (!bytes) {
    return SaveDataFunctionsFail(bytes.Error().ToString());
  }
  const std::vector<std::uint8_t>& stream = bytes.Value();
  std::string reason;
  // The view gets an explicit length because the stream is binary: a zero byte would cut short a
  // view built from the pointer alone.
  if (!engine::AtomicFile::Write(
          filePath, std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()), &reason)) {
    return SaveDataFunctionsFail(reason);
  }
  return true;
}

SaveLoadResult SaveDataFunctions::Load(const std::string& filePath) {
  SaveLoadResult result;
  if (filePath.empty()) {
    return result;
  }
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(filePath, ec);
  // Tested before `ec`, because status() may set `ec` for a missing file too; the other order
  // could report a first launch as Unreadable.
  if (status.type() == std::filesystem::file_type::not_found) {
    return result;
  }
  if (ec) {
    return SaveDataFunctionsUnreadable("cannot examine the file: " + ec.message());
  }
  if (status.type() != std::filesystem::file_type::regular) {
    return SaveDataFunctionsUnreadable("not a regular file");
  }
  const std::uintmax_t size = std::filesystem::file_size(filePath, ec);
  if (ec) {
    return SaveDataFunctionsUnreadable("cannot examine the file: " + ec.message());
  }
  // The limit is 16 << 20 = 16777216 bytes. A file of exactly that size passes; one byte more is
  // refused before its contents are loaded into memory.
  if (size > kMaxFileBytes) {
    return SaveDataFunctionsUnreadable("file of " + std::to_string(size) + " bytes exceeds the limit of " +
                                       std::to_string(kMaxFileBytes) + " bytes");
  }
  std::string bytes;
  std::string reason;
  if (!engine::AtomicFile::Read(filePath, bytes, &reason)) {
    return SaveDataFunctionsUnreadable(reason);
  }
  NrbfReadLimits limits;
  // The reader gets the same bound as the size test, which also covers a file that grew between
  // that test and the read.
  limits.maxStreamBytes = kMaxFileBytes;
  auto graph = NrbfReader::Read(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      limits);
  if (!graph) {
    return SaveDataFunctionsUnreadable(graph.Error().ToString());
  }
  result.status = SaveLoadStatus::Loaded;
  result.graph = std::move(graph).Value();
  return result;
}

std::string SaveDataFunctions::KeepAside(const std::string& filePath, std::string_view reason) {
  std::string kept = engine::AtomicFile::KeepAside(filePath, kUnreadableSuffix);
  // Both messages are built before the helper picks one, so the second has an empty name in it
  // when nothing was kept, but is then not logged.
  SaveDataFunctionsLogKept(kept, "Failed to keep unreadable save data file aside: " + filePath,
                           "Unreadable save data file kept as " + kept + ": " + std::string(reason));
  return kept;
}

std::string SaveDataFunctions::KeepCopy(const std::string& filePath, std::string_view reason) {
  std::string kept = engine::AtomicFile::CopyAside(filePath, kCopySuffix);
  SaveDataFunctionsLogKept(
      kept, "Failed to keep a copy of the save data file: " + filePath,
      "Save data file copied to " + kept + " before saving over it: " + std::string(reason));
  return kept;
}

void SaveDataFunctions::RemoveStaleTemporaries(const std::string& filePath) {
  if (filePath.empty()) {
    return;
  }
  for (const std::string& stale : engine::AtomicFile::RemoveStaleTemporaries(filePath)) {
    engine::Log::Info("Removed an unfinished save data file: " + stale);
  }
}

}  // namespace helperkit
