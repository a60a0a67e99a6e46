#pragma once

#include <string>
#include <vector>

namespace pftest {

/// One `#include` line of a source file: the file (relative to the tree's root, "/"-separated),
/// its line number, what it names and whether in angle brackets.
struct IncludeLine {
  std::string file;
  int line = 0;
  std::string target;
  bool angled = false;
};

/// The order the source tree keeps, read from its include lines:
/// - the layers: app -> game -> ads -> helper_kit -> engine; a file includes its own layer or
///   one below, and nothing outside the layers (tests, benchmarks);
/// - inside the engine, each folder has a level (core, math, time -> content -> platform, input,
///   text, mesh -> scene -> physics, render, audio, ui, anim, tween, nav, ragdoll -> app); a
///   folder includes folders of lower levels, and of its own level only along the few allowed
///   includes (SameLevelIncludes);
/// - backends (engine/<module>/sdl, gl, bullet, detour) stand beside the levels: they may include any
///   engine folder but app, other backends only along BackendIncludes, and nothing in the
///   engine includes them (the program chooses them);
/// - SDL's, OpenGL's, Bullet's, Recast's and Detour's own headers appear only in their backend folders.
/// Each check returns one line per include out of order, "file:line: includes X: why".
class SourceOrder {
 public:
  /// Every include line of the .h and .cpp files under `root`/<folder> for each of the layers'
  /// folders (engine, helper_kit, ads, game, app), in path order.
  static std::vector<IncludeLine> Read(const std::string& root);

  static std::vector<std::string> CheckLayers(const std::vector<IncludeLine>& includes);
  static std::vector<std::string> CheckEngineFolders(const std::vector<IncludeLine>& includes);
  static std::vector<std::string> CheckOutsideHeaders(const std::vector<IncludeLine>& includes);

  /// The allowed includes between folders of one level, and between backends: (from, to).
  static const std::vector<std::pair<std::string, std::string>>& SameLevelIncludes();
  static const std::vector<std::pair<std::string, std::string>>& BackendIncludes();
};

}  // namespace pftest
