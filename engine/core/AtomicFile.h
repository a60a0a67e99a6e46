#pragma once

#include <string>
#include <string_view>

namespace engine {

/// File writes that never leave a half-written file behind: the bytes go to a temporary file in
/// the same folder, which is flushed to disk and then renamed over the target in one step. A
/// crash or a full disk leaves either the old file or the new one.
class AtomicFile {
 public:
  /// Writes `bytes` to `path` atomically. On failure returns false, sets `error` to a short
  /// English reason, removes the temporary file and leaves any existing file untouched.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  /// Reads a whole file; false (with `error`) when it cannot be opened or read.
  static bool Read(const std::string& path, std::string& bytes, std::string* error = nullptr);
  /// Reads the first `count` bytes of a file (all of it when shorter) into `bytes` and, when
  /// `fileSize` is given, the file's whole size in bytes; false (with `error`) when it cannot be
  /// opened or read. One open, size query, read and close: for headers of large files.
  static bool ReadHead(const std::string& path, size_t count, std::string& bytes, size_t* fileSize = nullptr,
                       std::string* error = nullptr);
  /// Creates a folder and its parents; true when it exists afterwards.
  static bool MakeFolders(const std::string& path, std::string* error = nullptr);
  /// Renames `path` aside as "<path><suffix>" (or "<path><suffix>.N" when taken) so that its
  /// bytes are kept; returns the new name, or "" on failure.
  static std::string KeepAside(const std::string& path, std::string_view suffix);
};

}  // namespace engine
