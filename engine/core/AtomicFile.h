#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File writes that never leave a half-written file behind: the bytes go to a temporary file in
/// the same folder ("<path>.tmp<pid>"), which is flushed to disk and then renamed over the target
/// in one step. A crash or a full disk leaves either the old file or the new one (and perhaps the
/// temporary file, which RemoveStaleTemporaries clears later).
///
/// Reads are bounded: only regular files are read (a device, a pipe or a folder is refused
/// before anything is read), and never more than a limit of bytes.
class AtomicFile {
 public:
  /// What a read takes at most unless the caller says otherwise: 64 MiB.
  static constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;

  /// Writes `bytes` to `path` atomically. On failure returns false, sets `error` to a short
  /// English reason, removes the temporary file and leaves any existing file untouched.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  /// Reads a whole regular file of at most `maxBytes` bytes; false (with `error`) when it cannot be
  /// opened or read, is no regular file or is larger.
  static bool Read(const std::string& path, std::string& bytes, std::string* error = nullptr,
                   std::size_t maxBytes = kDefaultMaxReadBytes);
  /// Reads the first `count` bytes of a regular file (all of it when shorter) into `bytes` and,
  /// when `fileSize` is given, the file's whole size in bytes; false (with `error`) when it cannot
  /// be opened or read or is no regular file. One open, size query, read and close: for headers of
  /// large files.
  static bool ReadHead(const std::string& path, size_t count, std::string& bytes, size_t* fileSize = nullptr,
                       std::string* error = nullptr);
  /// Creates a folder and its parents; true when it exists afterwards.
  static bool MakeFolders(const std::string& path, std::string* error = nullptr);
  /// Renames `path` aside as "<path><suffix>", or "<path><suffix>.N" with the lowest N not taken,
  /// so that its bytes are kept. Never replaces an existing file. Returns the new name, or "" on
  /// failure (`path` is then where it was).
  static std::string KeepAside(const std::string& path, std::string_view suffix);
  /// Copies `path` aside under a name chosen as KeepAside does, leaving `path` in place; the copy
  /// is complete on disk before it gets its name and never replaces an existing file. Returns the
  /// copy's name, or "" on failure.
  static std::string CopyAside(const std::string& path, std::string_view suffix);
  /// Removes the temporary files that writes of `path` left behind when their process was killed
  /// ("<path>.tmp<pid>" whose process no longer runs; a live process's file is its write in
  /// progress and stays). Returns the names removed.
  static std::vector<std::string> RemoveStaleTemporaries(const std::string& path);
};

}  // namespace engine
