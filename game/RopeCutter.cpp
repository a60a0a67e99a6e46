/*
 * Leads two kinds of contact, a fast enough collision and any trigger entry, into one cut that
 * first asks the rope for its state.
 */
#include "game/RopeCutter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/scene/TemplateCheck.h"
#include "helper_kit/rope/RopeController.h"

namespace game {

PF_DEFINE_COMPONENT(RopeCutter) {
  type.Field("m_rope", &RopeCutter::m_rope);
  type.Field("m_minImpactSpeed", &RopeCutter::m_minImpactSpeed);
}

void RopeCutter::CheckContent(engine::TemplateCheck& check) const {
  // Written as a negated comparison so that not-a-number is reported too.
  if (!(m_minImpactSpeed >= 0.0f)) {
    check.Problem(*this, {{this, "m_minImpactSpeed"}}, "the impact speed that cuts must be at least 0 m/s");
  }
}

void RopeCutter::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.GetRelativeVelocity().Magnitude() >= m_minImpactSpeed) {
    Cut();
  }
}

void RopeCutter::OnTriggerEnter(engine::Collider& /*other*/) {
  Cut();
}

void RopeCutter::Cut() {
  helperkit::RopeController* rope = m_rope.Get();
  // A rope that was reset since counts as tied on again.
  if (rope == nullptr || rope->State == helperkit::RopeControllerState::Cut) {
    return;
  }
  rope->CutRope();
  // Reached only when this cutter did the cutting; a rope found already cut leaves the flag as it
  // was.
  m_hasCut = true;
}

}  // namespace game
