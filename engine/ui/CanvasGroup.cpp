/*
 * Computes the fade a UI object gets from the groups above it and makes the Selectables below a
 * group refresh when its interactable switch or its enabled state changes. Alpha needs no such
 * push, since EffectiveAlpha walks the ancestors afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

PF_DEFINE_COMPONENT(CanvasGroup) {
  type.Field("m_alpha", &CanvasGroup::m_alpha);
  type.Field("m_interactable", &CanvasGroup::m_interactable);
  type.Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
  type.Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
  m_alpha = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable) {
  // An unchanged value skips the search through the whole subtree.
  if (m_interactable != interactable) {
    m_interactable = interactable;
    RefreshSelectables();
  }
}

void CanvasGroup::OnEnable() {
  RefreshSelectables();
}

void CanvasGroup::OnDisable() {
  RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
  std::vector<Selectable*> selectables;
  GetGameObject().GetComponentsInChildren(selectables);
  for (Selectable* s : selectables) {
    s->RefreshState(false);
  }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && group->IsEnabled()) {
      // Clamped again because the field is also registered above and need not have come through
      // SetAlpha. A group at 0.5 under one at 0.4 gives 0.2.
      alpha *= Mathf::Clamp01(group->m_alpha);
      if (group->m_ignoreParentGroups) {
        break;
      }
    }
  }
  return alpha;
}

}  // namespace engine
