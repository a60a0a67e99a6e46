#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

std::string AtomicFileErrno(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

void AtomicFileSetError(std::string* error, std::string reason) {
  if (error != nullptr) {
    *error = std::move(reason);
  }
}

std::string AtomicFileTooLarge(std::uintmax_t size, std::size_t maxBytes) {
  return "the file has " + std::to_string(size) + " bytes, more than the limit of " +
         std::to_string(maxBytes);
}

// One read(2), tried again when a signal interrupts it: bytes read, 0 at the end, -1 on an error
// (errno says which).
ssize_t AtomicFileRead(int fd, char* into, size_t count) {
  ssize_t n = 0;
  do {
    n = ::read(fd, into, count);
  } while (n < 0 && errno == EINTR);
  return n;
}

// Opens a file for reading only if it is a regular file. Without O_NONBLOCK a pipe would block
// the open itself until something writes to it.
int AtomicFileOpenRegular(const std::string& path, struct stat& info, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    AtomicFileSetError(error, AtomicFileErrno("cannot open"));
    return -1;
  }
  if (::fstat(fd, &info) != 0) {
    AtomicFileSetError(error, AtomicFileErrno("cannot read"));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    AtomicFileSetError(error, S_ISDIR(info.st_mode) ? std::string("cannot read: ") + std::strerror(EISDIR)
                                                    : std::string("not a regular file"));
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Renames `from` to `to` unless `to` exists; errno on failure (EEXIST when taken).
int AtomicFileRenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  // A file system without the no-replace rename: a hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

// Moves `from` to `base`, or to "<base>.N" with the lowest N not taken; "" on failure.
std::string AtomicFilePlaceAside(const std::string& from, const std::string& base) {
  std::string name = base;
  for (long n = 1;; ++n) {
    const int failure = AtomicFileRenameNoReplace(from, name);
    if (failure == 0) {
      return name;
    }
    if (failure != EEXIST) {
      return "";
    }
    name = base + "." + std::to_string(n);
  }
}

bool AtomicFileWriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error != nullptr) {
      *error = AtomicFileErrno("cannot create the temporary file");
    }
    return false;
  }
  bool ok = AtomicFileWriteAll(fd, bytes);
  std::string reason = ok ? "" : AtomicFileErrno("cannot write");
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = AtomicFileErrno("cannot flush to disk");
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = AtomicFileErrno("cannot close");
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = AtomicFileErrno("cannot replace the file");
  }
  if (!ok) {
    ::unlink(temp.c_str());
    if (error != nullptr) {
      *error = reason;
    }
    return false;
  }
  // The rename itself must reach the disk, or a crash could bring the old name back.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool AtomicFile::Read(const std::string& path, std::string& bytes, std::string* error, std::size_t maxBytes) {
  bytes.clear();
  struct stat info {};
  const int fd = AtomicFileOpenRegular(path, info, error);
  if (fd < 0) {
    return false;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    AtomicFileSetError(error, AtomicFileTooLarge(static_cast<std::uintmax_t>(info.st_size), maxBytes));
    ::close(fd);
    return false;
  }
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t n = AtomicFileRead(fd, buffer, sizeof(buffer));
    if (n < 0) {
      AtomicFileSetError(error, AtomicFileErrno("cannot read"));
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) {
      break;
    }
    // The file may grow while it is read; the limit holds for what is read, not only the size seen.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      AtomicFileSetError(error, AtomicFileTooLarge(bytes.size() + static_cast<size_t>(n), maxBytes));
      ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool AtomicFile::ReadHead(const std::string& path, size_t count, std::string& bytes, size_t* fileSize,
                          std::string* error) {
  struct stat info {};
  const int fd = AtomicFileOpenRegular(path, info, error);
  if (fd < 0) {
    return false;
  }
  if (fileSize != nullptr) {
    *fileSize = static_cast<size_t>(info.st_size);
  }
  bytes.resize(count);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = AtomicFileRead(fd, bytes.data() + got, count - got);
    if (n < 0) {
      AtomicFileSetError(error, AtomicFileErrno("cannot read"));
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) {
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

bool AtomicFile::MakeFolders(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (std::filesystem::is_directory(path, ec)) {
    return true;
  }
  if (error != nullptr) {
    *error = "cannot create the folder " + path;
  }
  return false;
}

std::string AtomicFile::KeepAside(const std::string& path, std::string_view suffix) {
  return AtomicFilePlaceAside(path, path + std::string(suffix));
}

std::string AtomicFile::CopyAside(const std::string& path, std::string_view suffix) {
  std::string bytes;
  if (!Read(path, bytes)) {
    return "";
  }
  const std::string base = path + std::string(suffix);
  const std::string temp = base + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return "";
  }
  const bool written = AtomicFileWriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    return "";
  }
  std::string name = AtomicFilePlaceAside(temp, base);
  if (name.empty()) {
    ::unlink(temp.c_str());
  }
  return name;
}

std::vector<std::string> AtomicFile::RemoveStaleTemporaries(const std::string& path) {
  std::vector<std::string> removed;
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    return removed;
  }
  for (const std::filesystem::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !entry.is_regular_file(ec)) {
      continue;
    }
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    pid_t pid = 0;
    auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (parsed != std::errc() || end != digits.data() + digits.size() || digits.empty() || pid <= 0) {
      continue;
    }
    // Only a writer that is gone: a live process (ours, another copy of the game on the same
    // folder, or one we may not signal) may still be writing, and its file is its own to finish.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) {
      continue;
    }
    if (std::filesystem::remove(entry.path(), ec)) {
      removed.push_back(entry.path().string());
    }
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace engine
