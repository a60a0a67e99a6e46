#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pratfall {

/// `pratfall --open NAME`: the windows a run can open by itself once the first level is ready,
/// for pictures and for trying a window out. One row per window: its name and how to open it.
class OpenWindowOption {
 public:
  OpenWindowOption() = delete;

  /// Every name, in the table's order.
  static std::vector<std::string_view> Names();
  /// `name` is in the table.
  static bool IsKnown(std::string_view name);
  /// The names joined with "|", for messages ("settings|cheats").
  static std::string NameList();
  /// `name` needs the development tools (`--dev`).
  static bool NeedsDevelopmentTools(std::string_view name);
  /// Opens window `name` now; false while the game cannot open it yet (no level, no UI) or for an
  /// unknown name.
  static bool Open(std::string_view name);
  /// The first level is loaded and the game's UI runs.
  static bool IsGameReady();
};

}  // namespace pratfall
