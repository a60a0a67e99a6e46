#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
class GameUIManager;
}

namespace helperkit {
class UIElement;
}

namespace pratfall {

/// `pratfall --open NAME`: a window opened by name once the first level is ready, to look at or
/// take a picture of it. One row per window; add a row for a new window.
class OpenWindowOption {
 public:
  struct Row {
    const char* name;
    /// Opens the window; null when it cannot (no template in this build).
    helperkit::UIElement* (*open)(game::GameUIManager& ui);
  };

  /// Every window that can be opened, in the order `--help` lists them.
  static const std::vector<Row>& Rows();
  /// The row called `name`, or null.
  static const Row* Find(std::string_view name);
  /// The valid names, "a, b, c".
  static std::string ValidNames();

  /// Runs frames of `engine` (at most `maxFrames`, 0: no limit) until the first level is loaded
  /// and the game UI is up, then opens the window of row `row`; logs an error when it cannot.
  /// Returns the frames run.
  static int64_t RunUntilOpened(engine::Engine& engine, const Row& row, int64_t maxFrames);
};

}  // namespace pratfall
