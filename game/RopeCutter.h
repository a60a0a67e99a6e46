#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace helperkit {
class RopeController;
}

namespace game {

/// Cuts `m_rope` (`RopeController::CutRope`) the first time its object is hit hard enough: a
/// collision on it whose relative speed reaches `m_minImpactSpeed`, or anything entering a
/// trigger collider on it. Put it on a rope's load to let a heavy blow knock the load down, or on
/// a trigger zone to cut the rope when something passes. A cut rope stays cut until the rope is
/// reset. Main thread only.
class RopeCutter : public engine::Component {
  PF_COMPONENT(RopeCutter, engine::Component)

 public:
  /// The rope to cut; not owned.
  engine::Ref<helperkit::RopeController> m_rope;
  /// Metres per second of relative speed at which a collision cuts; at least 0.
  float m_minImpactSpeed = 4.0f;

  /// Whether this cutter has cut its rope.
  bool HasCut() const { return m_hasCut; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  void Cut();

  bool m_hasCut = false;
};

}  // namespace game
