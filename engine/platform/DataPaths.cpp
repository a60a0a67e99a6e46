#include "engine/platform/DataPaths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string DataPaths::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore relative paths in these variables.
  if (xdg != nullptr && xdg[0] == '/') {
    return (std::filesystem::path(xdg) / "pratfall").string();
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return (std::filesystem::path(home) / ".local" / "share" / "pratfall").string();
  }
  return "";
}

}  // namespace engine
