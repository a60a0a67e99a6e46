/*
 * Keeps the debug panel list and overlay settings in one function-local state object that every
 * static method goes through. Reads of the panel list first drop panels whose owner is gone, so no
 * call is needed when an owner dies.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {

struct DebugOverlayState {
  std::vector<DebugOverlay::Panel> panels;
  DebugOverlay::PanelId nextId = 0;
  bool visible = false;
  bool wantsPointer = false;
  KeyCode toggleKey = KeyCode::F3;
};

DebugOverlayState& DebugOverlayGlobal() {
  static DebugOverlayState state;
  return state;
}

// A panel added without an owner has a null id and is kept until removed or reset. Owners are held
// as ids, not pointers, so the lookup can be made after the object is destroyed.
void DebugOverlayPrune() {
  std::erase_if(DebugOverlayGlobal().panels, [](const DebugOverlay::Panel& p) {
    return !p.owner.IsNull() && ObjectRegistry::Resolve(p.owner) == nullptr;
  });
}

}  // namespace

DebugOverlay::PanelId DebugOverlay::AddPanel(std::string name, std::function<void()> draw,
                                             const Object* owner) {
  DebugOverlayState& state = DebugOverlayGlobal();
  Panel panel;
  // Incrementing first makes the first id 1, leaving 0 as the value of a panel that was never
  // added.
  panel.id = ++state.nextId;
  panel.name = std::move(name);
  panel.draw = std::move(draw);
  panel.owner = owner != nullptr ? owner->GetInstanceId() : ObjectId{};
  state.panels.push_back(std::move(panel));
  return state.nextId;
}

void DebugOverlay::RemovePanel(PanelId id) {
  std::erase_if(DebugOverlayGlobal().panels, [id](const Panel& p) { return p.id == id; });
}

// Returns a copy, so a draw function may add or remove panels while the caller walks the result.
std::vector<DebugOverlay::Panel> DebugOverlay::LivePanels() {
  DebugOverlayPrune();
  return DebugOverlayGlobal().panels;
}

size_t DebugOverlay::PanelCount() {
  DebugOverlayPrune();
  return DebugOverlayGlobal().panels.size();
}

bool DebugOverlay::IsVisible() {
  return DebugOverlayGlobal().visible;
}

void DebugOverlay::SetVisible(bool visible) {
  DebugOverlayGlobal().visible = visible;
}

KeyCode DebugOverlay::GetToggleKey() {
  return DebugOverlayGlobal().toggleKey;
}

void DebugOverlay::SetToggleKey(KeyCode key) {
  DebugOverlayGlobal().toggleKey = key;
}

bool DebugOverlay::WantsPointer() {
  return DebugOverlayGlobal().wantsPointer;
}

void DebugOverlay::SetWantsPointer(bool wants) {
  DebugOverlayGlobal().wantsPointer = wants;
}

// Numbering restarts too, so ids handed out before a reset must not be used after it.
void DebugOverlay::Reset() {
  DebugOverlayGlobal() = DebugOverlayState{};
}

}  // namespace engine
