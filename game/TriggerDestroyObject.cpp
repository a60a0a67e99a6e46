#include "game/TriggerDestroyObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerDestroyObject) {
  type.Field("m_destroyObject", &TriggerDestroyObject::m_destroyObject);
}

void TriggerDestroyObject::OnTriggerEnter(engine::Collider& /*other*/) {
  // A reference that was set but whose object is gone destroys nothing: falling back to this
  // object would remove the trigger the author placed.
  if (m_destroyObject.IsEmpty()) {
    engine::Destroy(&GetGameObject());
  } else if (engine::GameObject* target = m_destroyObject.Get()) {
    engine::Destroy(target);
  }
}

}  // namespace game
