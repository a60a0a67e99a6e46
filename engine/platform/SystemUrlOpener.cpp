#include "engine/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool SystemUrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL: refused an address that is not a plain http or https address");
    return false;
  }
  std::string program = "xdg-open";
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp runs the program directly: the address is one argument, never shell text.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("OpenURL: cannot start xdg-open");
    return false;
  }
  // xdg-open hands over to the browser and exits quickly; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
