#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Object;

/// Debug panels drawn over everything with Dear ImGui. A panel is a window with a name whose
/// contents a function draws with ImGui calls (include <imgui.h>); the renderer calls every
/// panel once per frame, after the UI, while the overlay is shown. The overlay is hidden at
/// first; the toggle key (F3 unless set) or SetVisible shows it. ImGui reads the engine's input
/// (pointer, buttons, wheel, a few editing keys; no text typing) and never hides it from the
/// game: WantsPointer tells whether the pointer is over a panel. Runs without the OpenGL
/// renderer (headless, tests) draw nothing and call no panel. Each engine starts with no
/// panels. Main thread only.
class DebugOverlay {
 public:
  DebugOverlay() = delete;

  using PanelId = uint32_t;
  struct Panel {
    PanelId id = 0;
    std::string name;
    std::function<void()> draw;
    ObjectId owner;
  };

  /// Adds a panel; with `owner` it goes when the owner is destroyed. Returns its id.
  static PanelId AddPanel(std::string name, std::function<void()> draw, const Object* owner = nullptr);
  static void RemovePanel(PanelId id);
  /// Panels whose owner still exists, in the order they were added.
  static std::vector<Panel> LivePanels();
  static size_t PanelCount();

  static bool IsVisible();
  static void SetVisible(bool visible);
  static KeyCode GetToggleKey();
  static void SetToggleKey(KeyCode key);
  /// Whether the pointer was over a panel in the last frame drawn.
  static bool WantsPointer();
  /// Set by the renderer after each overlay frame.
  static void SetWantsPointer(bool wants);
  /// Forgets every panel and setting (each new engine does).
  static void Reset();
};

}  // namespace engine
