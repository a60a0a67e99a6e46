#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> BuildFlagsSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) {
    if (!part.empty()) {
      parts.push_back(part);
    }
  }
  return parts;
}

// The target a compile command builds for: its object file lies in CMakeFiles/<target>.dir/.
std::string BuildFlagsTargetOf(const std::vector<std::string>& words) {
  constexpr std::string_view kFolder = "CMakeFiles/";
  constexpr std::string_view kSuffix = ".dir/";
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] != "-o") {
      continue;
    }
    const std::string& object = words[i + 1];
    const size_t start = object.find(kFolder);
    const size_t end = start == std::string::npos ? start : object.find(kSuffix, start);
    if (end != std::string::npos) {
      return object.substr(start + kFolder.size(), end - start - kFolder.size());
    }
  }
  return "";
}

// The words of every compile command of each target, from the build's compile_commands.json
// (one "command" line per translation unit).
std::map<std::string, std::vector<std::vector<std::string>>> BuildFlagsByTarget() {
  std::map<std::string, std::vector<std::vector<std::string>>> byTarget;
  std::ifstream in(std::string(PF_BINARY_DIR) + "/compile_commands.json");
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("\"command\":") == std::string::npos) {
      continue;
    }
    std::vector<std::string> words = BuildFlagsSplit(line, ' ');
    if (std::string target = BuildFlagsTargetOf(words); !target.empty()) {
      byTarget[target].push_back(std::move(words));
    }
  }
  return byTarget;
}

// Whether a command's words put `folder` on the include path.
bool BuildFlagsInclude(const std::vector<std::string>& words, const std::string& folder) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-I" + folder || words[i] == "-isystem" + folder ||
        ((words[i] == "-I" || words[i] == "-isystem") && i + 1 < words.size() && words[i + 1] == folder)) {
      return true;
    }
  }
  return false;
}

// SDL's, Bullet's and Recast's include folders reach only their backends: the engine and the game's layers
// compile without them. The backends' rows show the check can see the folders at all.
TEST(BuildFlagsTest, OnlyTheBackendsCompileWithTheirOutsideHeaders) {
  const auto byTarget = BuildFlagsByTarget();
  struct Case {
    const char* target;
    bool seesSdl;
    bool seesBullet;
    bool seesRecast;
  };
  const Case cases[] = {
      {"pf_engine", false, false, false},         {"pf_helper_kit", false, false, false},
      {"pf_ads", false, false, false},            {"pf_game", false, false, false},
      {"pf_backend_gl", false, false, false},     {"pf_backend_sdl", true, false, false},
      {"pf_backend_bullet", false, true, false},  {"pf_backend_detour", false, false, true},
  };
  const std::vector<std::string> sdl = BuildFlagsSplit(PF_SDL2_INCLUDE_DIRS, '|');
  const std::vector<std::string> bullet = BuildFlagsSplit(PF_BULLET_INCLUDE_DIRS, '|');
  ASSERT_FALSE(sdl.empty());
  const std::vector<std::string> recast = BuildFlagsSplit(PF_RECAST_INCLUDE_DIRS, '|');
  ASSERT_FALSE(bullet.empty());
  ASSERT_FALSE(recast.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto it = byTarget.find(c.target);
    ASSERT_NE(it, byTarget.end()) << "no compile command of the target in compile_commands.json";
    for (const std::vector<std::string>& words : it->second) {
      for (const std::string& folder : sdl) {
        EXPECT_EQ(BuildFlagsInclude(words, folder), c.seesSdl) << folder;
      }
      for (const std::string& folder : bullet) {
        EXPECT_EQ(BuildFlagsInclude(words, folder), c.seesBullet) << folder;
      }
      for (const std::string& folder : recast) {
        EXPECT_EQ(BuildFlagsInclude(words, folder), c.seesRecast) << folder;
      }
    }
  }
}

}  // namespace
