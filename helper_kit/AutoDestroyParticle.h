#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/ObjectHandle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace helperkit {

/// Removes a one-shot effect once its particles are gone: at start the particle system on the
/// object stops looping; once it is no longer alive, a pooled object goes back to its pool
/// through its handle, else `m_objectToDestroy` (or, when that is not set, this object) is
/// destroyed, once. An object without a particle system counts as finished. A copy lent again
/// by its pool starts watching afresh.
class AutoDestroyParticle : public engine::Component {
  PF_COMPONENT(AutoDestroyParticle, engine::Component)

 public:
  /// What to destroy when the effect ends; none: this component's object.
  engine::Ref<engine::GameObject> m_objectToDestroy;

  /// Remembers the handle of the pooled object this component sits on.
  void CreateWithObjectHandle(const ObjectHandle& handle) { m_handle = handle; }

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> m_particleSystem;
  ObjectHandle m_handle;
  bool m_removed = false;  // the effect ended and its object was dealt with
};

}  // namespace helperkit
