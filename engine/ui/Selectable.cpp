#include "engine/ui/Selectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

PF_DEFINE_COMPONENT(Selectable) {
  type.Field("m_interactable", &Selectable::m_interactable);
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) {
    return false;
  }
  std::vector<CanvasGroup*> groups;
  GetGameObject().GetComponentsInParent(groups, true);
  for (CanvasGroup* group : groups) {
    if (group->IsEnabled() && !group->GetInteractable()) {
      return false;
    }
    if (group->IsEnabled() && group->GetIgnoreParentGroups()) {
      break;
    }
  }
  return true;
}

}  // namespace engine
