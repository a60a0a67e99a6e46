/*
 * Turns source files into a list of include lines and holds that list against tables of layers,
 * engine folder levels, backend folders and allowed pairs. Read produces the list with paths
 * relative to the root, and the checks depend on that form because they take a path's layer,
 * folder and backend from its parts by position. The checks keep no state, so they can run in any
 * order on the same list. Quoted includes go to the layer and engine folder checks, angled ones to
 * the check of outside headers.
 */
#include "tests/tree/SourceOrder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

namespace pftest {

namespace {

// The layers, lowest first.
const std::vector<std::string> kSourceOrderLayers = {"engine", "helper_kit", "ads", "game", "app"};

// The engine's folders by level (docs/engine.md).
const std::map<std::string, int> kSourceOrderLevels = {
    {"core", 0}, {"math", 0}, {"time", 0},  {"content", 1}, {"platform", 2}, {"input", 2},
    {"text", 2}, {"mesh", 2}, {"scene", 3}, {"physics", 4}, {"render", 4},   {"audio", 4},
    {"ui", 4},   {"anim", 4}, {"tween", 4}, {"nav", 4},     {"ragdoll", 4},  {"app", 5},
};

// Folders of outside libraries' code inside an engine module, and the headers only they use.
struct SourceOrderBackend {
  // Compared with the third part of a path, so one entry serves every module with such a folder:
  // "sdl" covers both platform/sdl and audio/sdl.
  std::string_view folder;
  // Matched, with case, against the start of an angled target: "bt" catches
  // btBulletDynamicsCommon.h, while vector matches no prefix.
  std::vector<std::string_view> headerPrefixes;
  std::string_view library;
};
const SourceOrderBackend kSourceOrderBackends[] = {
    {"sdl", {"SDL"}, "SDL"},
    {"gl", {"GL/", "KHR/"}, "OpenGL"},
    {"bullet", {"bt", "Bullet", "LinearMath/"}, "Bullet"},
    {"detour", {"Recast", "Detour", "DebugDraw"}, "Recast/Detour"},
};

// The index in the layers' list, so a greater rank is a higher layer: engine is 0 and app is 4. An
// unknown name gives -1, which is below every layer, so a caller has to test for it before
// comparing ranks.
int SourceOrderLayerRank(std::string_view layer) {
  auto it = std::find(kSourceOrderLayers.begin(), kSourceOrderLayers.end(), layer);
  return it != kSourceOrderLayers.end() ? static_cast<int>(it - kSourceOrderLayers.begin()) : -1;
}

// Cuts at each '/' and keeps empty parts. The loop runs while start <= size, so even an empty path
// yields one empty part and callers may read element 0 without a check.
std::vector<std::string> SourceOrderSplit(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    parts.push_back(path.substr(start, end - start));
    // After the last part this becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// Where a path lies in the engine: its folder ("render") and, for a backend, "render/gl".
struct SourceOrderPlace {
  // Stays false for paths outside the engine; folder and backend are then empty and mean nothing.
  bool inEngine = false;
  std::string folder;
  std::string backend;
};

SourceOrderPlace SourceOrderPlaceOf(const std::string& path) {
  SourceOrderPlace place;
  std::vector<std::string> parts = SourceOrderSplit(path);
  if (parts.size() < 3 || parts[0] != "engine") {
    return place;
  }
  place.inEngine = true;
  place.folder = parts[1];
  if (parts.size() >= 4) {
    for (const SourceOrderBackend& backend : kSourceOrderBackends) {
      if (parts[2] == backend.folder) {
        place.backend = parts[1] + "/" + parts[2];
      }
    }
  }
  return place;
}

// The pair has a direction: allowing (ui, render) does not allow (render, ui).
bool SourceOrderAllowed(const std::vector<std::pair<std::string, std::string>>& allowed,
                        const std::string& from, const std::string& to) {
  return std::find(allowed.begin(), allowed.end(), std::make_pair(from, to)) != allowed.end();
}

std::string SourceOrderWhere(const IncludeLine& include) {
  return include.file + ":" + std::to_string(include.line) + ": includes " + include.target + ": ";
}

// Why an engine file may not include another engine file, or "" when it may.
std::string SourceOrderEngineProblem(const SourceOrderPlace& from, const SourceOrderPlace& to) {
  // Both folders are looked up first, so a new folder is reported until it gets a level, and the
  // at() calls further down cannot throw.
  for (const SourceOrderPlace* place : {&from, &to}) {
    if (kSourceOrderLevels.count(place->folder) == 0) {
      return "engine/" + place->folder + " has no level in the engine's order";
    }
  }
  // Backends are settled before levels are compared, since a backend's folder carries its module's
  // level but does not follow it: physics/bullet may include any engine folder except app.
  if (!from.backend.empty()) {
    if (to.backend.empty()) {
      return to.folder == "app" ? "backends do not include the engine's app" : "";
    }
    if (to.backend == from.backend ||
        SourceOrderAllowed(SourceOrder::BackendIncludes(), from.backend, to.backend)) {
      return "";
    }
    return "backend " + from.backend + " may not include backend " + to.backend;
  }
  if (!to.backend.empty()) {
    return "only the program chooses backends; nothing in the engine includes them";
  }
  // Must come before the level comparison, where a folder including its own headers would count as
  // a same-level include that needs a listed pair.
  if (from.folder == to.folder) {
    return "";
  }
  const int fromLevel = kSourceOrderLevels.at(from.folder);
  const int toLevel = kSourceOrderLevels.at(to.folder);
  if (toLevel < fromLevel) {
    return "";
  }
  if (toLevel == fromLevel) {
    if (SourceOrderAllowed(SourceOrder::SameLevelIncludes(), from.folder, to.folder)) {
      return "";
    }
    return "engine/" + from.folder + " and engine/" + to.folder +
           " share a level and this include is not allowed";
  }
  // Here toLevel is greater than fromLevel, as when time (0) includes app (5).
  return "engine/" + from.folder + " sits below engine/" + to.folder;
}

// Reads `#include "x"` or `#include <x>` (spaces allowed around the '#'); false for other lines.
bool SourceOrderParse(std::string_view text, std::string& target, bool& angled) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos || text[i] != '#') {
    return false;
  }
  i = text.find_first_not_of(" \t", i + 1);
  constexpr std::string_view kInclude = "include";
  if (i == std::string_view::npos || text.substr(i, kInclude.size()) != kInclude) {
    return false;
  }
  // Anything but a quote or '<' after the word is refused, so #include_next and an include that
  // names a macro are not counted.
  i = text.find_first_not_of(" \t", i + kInclude.size());
  if (i == std::string_view::npos || (text[i] != '"' && text[i] != '<')) {
    return false;
  }
  angled = text[i] == '<';
  const size_t end = text.find(angled ? '>' : '"', i + 1);
  if (end == std::string_view::npos) {
    return false;
  }
  // The text between the delimiters: in #include <vector> the '<' is at 9 and the '>' at 16, so
  // six characters from 10 are taken.
  target = std::string(text.substr(i + 1, end - i - 1));
  return true;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::pair<std::string, std::string>>& SourceOrder::SameLevelIncludes() {
  // The clocks keep their binding in core's BoundState; the UI draws with render's cameras,
  // sprites and textures; animators and tweens drive UI properties; tweens ease along animation
  // curves; the ragdoll drives physics bodies; navigation is built from the static colliders.
  static const std::vector<std::pair<std::string, std::string>> kAllowed = {
      {"time", "core"}, {"ui", "render"},  {"anim", "ui"},
      {"tween", "ui"},  {"tween", "anim"}, {"ragdoll", "physics"},
      {"nav", "physics"},
  };
  return kAllowed;
}

const std::vector<std::pair<std::string, std::string>>& SourceOrder::BackendIncludes() {
  // SDL's audio opens SDL through the platform backend's loader.
  static const std::vector<std::pair<std::string, std::string>> kAllowed = {
      {"audio/sdl", "platform/sdl"},
  };
  return kAllowed;
}

std::vector<IncludeLine> SourceOrder::Read(const std::string& root) {
  std::vector<std::string> files;
  for (const std::string& layer : kSourceOrderLayers) {
    const std::filesystem::path folder = std::filesystem::path(root) / layer;
    std::error_code ec;
    // A layer without a folder is skipped rather than treated as an error, so a partial tree can
    // be read too.
    if (!std::filesystem::is_directory(folder, ec)) {
      continue;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::string extension = it->path().extension().string();
      if (it->is_regular_file(ec) && (extension == ".h" || extension == ".cpp")) {
        // Relative to the root and with '/' on every platform, so that the first part is the
        // layer's name.
        files.push_back(it->path().lexically_relative(root).generic_string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting makes the include list, and so the order of
  // the reported problems, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<IncludeLine> includes;
  for (const std::string& file : files) {
    std::ifstream in(std::filesystem::path(root) / file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      // Counted for every line, include or not, so that numbers start at 1 and match an editor's.
      ++number;
      IncludeLine include{file, number, "", false};
      if (SourceOrderParse(text, include.target, include.angled)) {
        includes.push_back(std::move(include));
      }
    }
  }
  return includes;
}

std::vector<std::string> SourceOrder::CheckLayers(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> problems;
  for (const IncludeLine& include : includes) {
    if (include.angled) {
      continue;
    }
    const std::string fromLayer = SourceOrderSplit(include.file)[0];
    const std::string toLayer = SourceOrderSplit(include.target)[0];
    const int to = SourceOrderLayerRank(toLayer);
    // Tested before the ranks are compared, because -1 would otherwise pass as a lower layer. A
    // quoted include named from its own folder, such as "Clock.h", also ends up here: its first
    // part is no layer.
    if (to < 0) {
      problems.push_back(SourceOrderWhere(include) + "outside the layers (name the header from the root)");
    } else if (to > SourceOrderLayerRank(fromLayer)) {
      problems.push_back(SourceOrderWhere(include) + fromLayer + " sits below " + toLayer);
    }
  }
  return problems;
}

std::vector<std::string> SourceOrder::CheckEngineFolders(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> problems;
  for (const IncludeLine& include : includes) {
    const SourceOrderPlace from = SourceOrderPlaceOf(include.file);
    const SourceOrderPlace to = SourceOrderPlaceOf(include.target);
    // Both ends must lie in the engine, so a file in app/ may include a backend without a report
    // here.
    if (include.angled || !from.inEngine || !to.inEngine) {
      continue;
    }
    if (std::string problem = SourceOrderEngineProblem(from, to); !problem.empty()) {
      problems.push_back(SourceOrderWhere(include) + problem);
    }
  }
  return problems;
}

std::vector<std::string> SourceOrder::CheckOutsideHeaders(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> problems;
  for (const IncludeLine& include : includes) {
    if (!include.angled) {
      continue;
    }
    const SourceOrderPlace from = SourceOrderPlaceOf(include.file);
    for (const SourceOrderBackend& backend : kSourceOrderBackends) {
      const bool named =
          std::any_of(backend.headerPrefixes.begin(), backend.headerPrefixes.end(),
                      [&](std::string_view prefix) { return include.target.starts_with(prefix); });
      // The leading "/" makes the whole folder name match. A backend folder admits its own library
      // only: a Bullet header in render/gl is still reported.
      const bool inItsFolder = !from.backend.empty() &&
                               std::string_view(from.backend).ends_with("/" + std::string(backend.folder));
      if (named && !inItsFolder) {
        problems.push_back(SourceOrderWhere(include) + std::string(backend.library) + " headers belong in " +
                           "engine/<module>/" + std::string(backend.folder) + "/");
      }
    }
  }
  return problems;
}

}  // namespace pftest
