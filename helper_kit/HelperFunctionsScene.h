#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace helperkit {

/// Pointer drags and searches of the scene by tag (HelperFunctionsScene.cpp). Main thread only.
class HelperFunctionsScene {
 public:
  HelperFunctionsScene() = delete;

  /// Pointer movement since the last call of one drag gesture. Not held: clears
  /// `lastMousePos` and gives (0, 0). Held: `mousePos - lastMousePos` when that has a value,
  /// else (0, 0); then remembers `mousePos`. Keep one `lastMousePos` per gesture.
  static engine::Vector2 GetMouseDelta(engine::Vector2 mousePos, bool isHoldingMouse,
                                       std::optional<engine::Vector2>& lastMousePos);
  /// Sets the active switch of `object` and then, recursively, of each of its descendants.
  /// Hooks run by the changes may add or destroy children; the walk goes over the children each
  /// object had when its turn came and skips those already gone.
  static void SetActiveRecursivelyExt(engine::GameObject& object, bool state);
  /// Depth-first, pre-order walk over the descendants of `parent` (not `parent` itself):
  /// appends to `list` each object whose tag equals `tag` and that is active in the hierarchy
  /// (any, when `findDisabled`). The pointers are for immediate use; keep Refs across frames.
  static void FindChildrenByTag(std::vector<engine::GameObject*>& list, const engine::Transform& parent,
                                std::string_view tag, bool findDisabled);
  /// The first match of that walk below `root`, or null.
  static engine::GameObject* FindObjectWithTagWithinChildren(const engine::GameObject& root,
                                                             std::string_view tag, bool findDisabled);
  /// Every match of that walk below `root`, in walk order.
  static std::vector<engine::GameObject*> FindObjectsWithTagWithinChildren(const engine::GameObject& root,
                                                                           std::string_view tag,
                                                                           bool findDisabled);
};

}  // namespace helperkit
