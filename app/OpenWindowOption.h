#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {
class GameUIManager;
}

namespace pratfall {

/// `pratfall --open NAME`: a window opened by itself once the first level is ready, for pictures
/// and tests. One row per window: its name on the command line and how the game opens it.
class OpenWindowOption {
 public:
  OpenWindowOption() = delete;

  struct Row {
    const char* name;
    /// Opens the window as the player's button would; false when the game has no such window.
    bool (*open)(game::GameUIManager& ui);
  };

  /// Every window `--open` knows, in the order the help lists them.
  static const std::vector<Row>& Rows();
  /// The row named `name`, or null.
  static const Row* Find(std::string_view name);
  /// "skins, pushers" (the valid names, for messages).
  static std::string Names();
  /// Adds the engine system that opens window `name` (a name Find knows) in the first frame in
  /// which a level is running and the game's UI manager is there. Logs the window opened, or the
  /// error "--open: <name> could not be opened" when the game has no such window.
  static void Install(const std::string& name);
};

}  // namespace pratfall
