#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string AtomicFileErrno(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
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

bool AtomicFile::Read(const std::string& path, std::string& bytes, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) {
      *error = AtomicFileErrno("cannot open");
    }
    return false;
  }
  bytes.clear();
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (error != nullptr) {
        *error = AtomicFileErrno("cannot read");
      }
      ::close(fd);
      return false;
    }
    if (n == 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool AtomicFile::ReadHead(const std::string& path, size_t count, std::string& bytes, size_t* fileSize,
                          std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) {
      *error = AtomicFileErrno("cannot open");
    }
    return false;
  }
  struct stat info {};
  if (fileSize != nullptr) {
    if (::fstat(fd, &info) != 0) {
      if (error != nullptr) {
        *error = AtomicFileErrno("cannot read");
      }
      ::close(fd);
      return false;
    }
    *fileSize = static_cast<size_t>(info.st_size);
  }
  bytes.resize(count);
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::read(fd, bytes.data() + got, count - got);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (error != nullptr) {
        *error = AtomicFileErrno("cannot read");
      }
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
  std::string base = path + std::string(suffix);
  std::string name = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(name, ec) && n < 1000; ++n) {
    name = base + "." + std::to_string(n);
  }
  if (::rename(path.c_str(), name.c_str()) != 0) {
    return "";
  }
  return name;
}

}  // namespace engine
