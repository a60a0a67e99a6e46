#pragma once

#include <cstddef>
#include <vector>

namespace game {

/// Null references a save file held where the record needs an object: a null `m_settings` and null
/// items of `m_levels`. The record read in their place holds fresh values (default settings, an
/// empty level entry); the save manager's repairs report them.
struct SaveDataHoles {
  /// `m_settings` was null.
  bool settingsMissing = false;
  /// Indices of the `m_levels` items that were null, ascending.
  std::vector<std::size_t> nullLevels;

  /// Whether the file had any hole.
  bool Any() const { return settingsMissing || !nullLevels.empty(); }

  friend bool operator==(const SaveDataHoles&, const SaveDataHoles&) = default;
};

}  // namespace game
