#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// A particle trail that follows the primary pointer through the world while it is held (on the
/// plane one metre in front of the world origin as the main camera faces it); at release it
/// stops emitting, and once its particles are gone it destroys its object. Main thread only.
class SwipeTrail : public engine::Component {
  PF_COMPONENT(SwipeTrail, engine::Component)

 public:
  /// The pointer has been released.
  bool IsDone() const { return m_done; }

  void Start() override;
  void Update() override;

 private:
  bool m_done = false;
  engine::Ref<engine::ParticleSystem> m_particleSystem;
};

}  // namespace helperkit
