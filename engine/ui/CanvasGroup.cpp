#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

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

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && group->IsEnabled()) {
      alpha *= Mathf::Clamp01(group->m_alpha);
      if (group->m_ignoreParentGroups) {
        break;
      }
    }
  }
  return alpha;
}

}  // namespace engine
