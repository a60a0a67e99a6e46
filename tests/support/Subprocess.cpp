/*
 * Runs a child program with its standard output and error merged into one pipe that the parent
 * reads. Start spawns it, ReadLine takes whole lines and leaves the remainder in `m_pending`, and
 * Wait can collect that remainder plus later output before reaping. A positive `m_pid` marks a
 * child not yet reaped.
 */
#include "tests/support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace pftest {

std::string FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  // For "/a::/b" this tries /a, skips the empty entry, then tries /b; the last entry leaves `dirs`
  // empty, ending the loop.
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) {
      continue;
    }
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return "";
}

ChildProcess::~ChildProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    Wait();
  }
  if (m_output >= 0) {
    ::close(m_output);
  }
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
  if (argv.empty() || m_pid > 0) {
    return false;
  }
  int fds[2];
  // Close-on-exec drops the original pipe ends in the child, while the dup2 copies on 1 and 2 stay
  // open. The parent closes its write end after spawning, or its reads would never reach end of
  // file.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return false;
  }
  m_pid = pid;
  m_output = fds[0];
  return true;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
  while (true) {
    // Buffered text is searched before polling, as one read may have brought several lines.
    const std::size_t end = m_pending.find('\n');
    if (end != std::string::npos) {
      line = m_pending.substr(0, end);
      m_pending.erase(0, end + 1);
      return true;
    }
    if (m_output < 0) {
      return false;
    }
    pollfd poller{m_output, POLLIN, 0};
    const int ready = ::poll(&poller, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t n = ::read(m_output, buffer, sizeof(buffer));
    if (n <= 0) {
      return false;
    }
    m_pending.append(buffer, static_cast<std::size_t>(n));
  }
}

void ChildProcess::Signal(int signal) {
  if (m_pid > 0) {
    ::kill(m_pid, signal);
  }
}

int ChildProcess::Wait(std::string* output) {
  if (m_pid <= 0) {
    return -1;
  }
  // Draining comes before waitpid because a child blocked on a full pipe would never exit.
  if (output != nullptr && m_output >= 0) {
    output->append(m_pending);
    m_pending.clear();
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(m_output, buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) {
        output->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The system may reuse a reaped id, so clearing it keeps Signal and the destructor from hitting
  // another process.
  m_pid = -1;
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProcess(const std::vector<std::string>& argv, std::string* output) {
  ChildProcess child;
  if (!child.Start(argv)) {
    return -1;
  }
  // Wait drains the pipe only when given a string, so one is passed even if the caller wants no
  // output.
  std::string ignored;
  return child.Wait(output != nullptr ? output : &ignored);
}

}  // namespace pftest
