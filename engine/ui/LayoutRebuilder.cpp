#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct LayoutRebuilderNode {
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

void LayoutRebuilderCollect(Transform& t, std::vector<LayoutRebuilderNode>& nodes, bool& anyChanged) {
  GameObject& object = t.GetGameObject();
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  LayoutRebuilderNode node;
  if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    node.group = group;
    anyChanged = anyChanged || group->NeedsLayout();
  }
  if (auto* fitter = object.GetComponent<ContentSizeFitter>();
      fitter != nullptr && fitter->IsActiveAndEnabled()) {
    node.fitter = fitter;
  }
  if (node.group != nullptr || node.fitter != nullptr) {
    nodes.push_back(node);
  }
  for (Transform* child : t.GetChildren()) {
    LayoutRebuilderCollect(*child, nodes, anyChanged);
  }
}

void LayoutRebuilderRun(std::vector<LayoutRebuilderNode>& nodes) {
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes bottom-up (pre-order reversed puts children before parents) ...
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      if (it->group != nullptr) {
        it->group->CalculateLayoutInput(axis);
      }
    }
    // ... then placement top-down: an object sizes itself before it places its children.
    for (LayoutRebuilderNode& node : nodes) {
      if (node.fitter != nullptr) {
        node.fitter->SetLayout(axis);
      }
      if (node.group != nullptr) {
        node.group->SetLayout(axis);
      }
    }
  }
  for (LayoutRebuilderNode& node : nodes) {
    if (node.group != nullptr) {
      node.group->MarkLaidOut();
    }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<LayoutRebuilderNode> nodes;
  bool anyChanged = false;
  LayoutRebuilderCollect(root, nodes, anyChanged);
  LayoutRebuilderRun(nodes);
}

void LayoutRebuilder::RebuildIfNeeded(RectTransform& root) {
  std::vector<LayoutRebuilderNode> nodes;
  bool anyChanged = false;
  LayoutRebuilderCollect(root, nodes, anyChanged);
  if (!anyChanged) {
    // A fitter without a group of its own sizes to something no layout pass changes (a
    // LayoutElement, a sprite): it resizes by itself, and a group around it then notices.
    bool fitted = false;
    for (LayoutRebuilderNode& node : nodes) {
      if (node.fitter != nullptr && node.group == nullptr) {
        node.fitter->SetLayout(0);
        node.fitter->SetLayout(1);
        fitted = true;
      }
    }
    if (fitted) {
      for (const LayoutRebuilderNode& node : nodes) {
        anyChanged = anyChanged || (node.group != nullptr && node.group->NeedsLayout());
      }
    }
  }
  if (anyChanged) {
    LayoutRebuilderRun(nodes);
  }
}

}  // namespace engine
