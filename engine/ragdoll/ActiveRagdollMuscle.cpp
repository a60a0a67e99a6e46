/*
 * Binds a muscle's body reference and its two strength multipliers to their field names in the
 * content type system.
 */
#include "engine/ragdoll/ActiveRagdollMuscle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PF_DEFINE_RECORD(ActiveRagdollMuscle) {
  type.Field("m_body", &ActiveRagdollMuscle::m_body);
  type.Field("m_muscleStrength", &ActiveRagdollMuscle::m_muscleStrength);
  type.Field("m_pinStrength", &ActiveRagdollMuscle::m_pinStrength);
}

}  // namespace engine
