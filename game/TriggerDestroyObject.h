#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// Removes an object when something enters: `m_destroyObject` if set, else the trigger's own
/// object (at the end of the frame). Main thread only.
class TriggerDestroyObject : public engine::Component {
  PF_COMPONENT(TriggerDestroyObject, engine::Component)

 public:
  /// What to remove; none: this object.
  engine::Ref<engine::GameObject> m_destroyObject;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
