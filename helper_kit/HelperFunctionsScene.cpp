/*
 * Tracks pointer movement during a drag, switches whole object trees on or off, and looks up
 * descendants by tag. The three tag searches share one recursive walk and differ only in where
 * matches go and whether it stops at the first. No state is kept here: the drag position lives in
 * the caller's optional. The searches hold raw child pointers as they go, while the activation
 * walk uses handles because it can change the tree.
 */
#include "helper_kit/HelperFunctionsScene.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

namespace {

// With `firstOnly`, `out` must be empty on entry, because a non-empty `out` is the signal to stop.
void SceneCollectTagged(const engine::Transform& parent, std::string_view tag, bool findDisabled,
                        std::vector<engine::GameObject*>& out, bool firstOnly) {
  for (engine::Transform* child : parent.GetChildren()) {
    // After a match the walk still enters the matched child, but this check ends that level at
    // once and then each level above it.
    if (firstOnly && !out.empty()) {
      return;
    }
    engine::GameObject& object = child->GetGameObject();
    // The active test only filters matches; the walk goes below inactive and untagged objects as
    // well.
    if (object.CompareTag(tag) && (findDisabled || object.CountsAsActive())) {
      out.push_back(&object);
    }
    SceneCollectTagged(*child, tag, findDisabled, out, firstOnly);
  }
}

}  // namespace

engine::Vector2 HelperFunctionsScene::GetMouseDelta(engine::Vector2 mousePos, bool isHoldingMouse,
                                                    std::optional<engine::Vector2>& lastMousePos) {
  // Forgetting the position on release keeps the next press from jumping. Held at (10,10) gives
  // (0,0), then (13,9) gives (3,-1); after a release the next press starts at (0,0) again.
  if (!isHoldingMouse) {
    lastMousePos.reset();
    return engine::Vector2::Zero();
  }
  const engine::Vector2 delta = lastMousePos.has_value() ? mousePos - *lastMousePos : engine::Vector2::Zero();
  lastMousePos = mousePos;
  return delta;
}

void HelperFunctionsScene::SetActiveRecursivelyExt(engine::GameObject& object, bool state) {
  // Switching the parent before listing its children means that children its hooks add or remove
  // are reflected in the snapshot. `object` must outlive this call, as its transform is read next.
  object.SetActive(state);
  // Enable and disable hooks may add, move or destroy children: walk a snapshot of handles.
  std::vector<engine::Ref<engine::GameObject>> children;
  children.reserve(object.GetTransform().GetChildren().size());
  for (engine::Transform* child : object.GetTransform().GetChildren()) {
    children.emplace_back(&child->GetGameObject());
  }
  for (const engine::Ref<engine::GameObject>& child : children) {
    // A destroyed child yields null and is skipped. One that was merely moved to another parent is
    // still switched.
    if (engine::GameObject* live = child.Get()) {
      SetActiveRecursivelyExt(*live, state);
    }
  }
}

void HelperFunctionsScene::FindChildrenByTag(std::vector<engine::GameObject*>& list,
                                             const engine::Transform& parent, std::string_view tag,
                                             bool findDisabled) {
  // Earlier entries in `list` stay, since matches are appended and the walk runs without the
  // first-only stop.
  SceneCollectTagged(parent, tag, findDisabled, list, false);
}

engine::GameObject* HelperFunctionsScene::FindObjectWithTagWithinChildren(const engine::GameObject& root,
                                                                          std::string_view tag,
                                                                          bool findDisabled) {
  // A fresh vector is needed here, as a leftover entry would end the walk before it began.
  std::vector<engine::GameObject*> found;
  SceneCollectTagged(root.GetTransform(), tag, findDisabled, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<engine::GameObject*> HelperFunctionsScene::FindObjectsWithTagWithinChildren(
    const engine::GameObject& root, std::string_view tag, bool findDisabled) {
  std::vector<engine::GameObject*> found;
  SceneCollectTagged(root.GetTransform(), tag, findDisabled, found, false);
  return found;
}

}  // namespace helperkit
