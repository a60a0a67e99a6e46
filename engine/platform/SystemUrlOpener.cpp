#include "engine/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool SystemUrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL: refused an address that is not a plain http or https address");
    return false;
  }
  std::string program = m_program;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp runs the program directly: the address is one argument, never shell text.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("OpenURL: cannot start " + m_program);
    return false;
  }
  // The wait belongs to this child only (other children of the game are waited for by their own
  // code), and happens off the main thread, however long the opener stays.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
