/*
 * Keeps a running maximum of overlap: both collision callbacks feed Record, and the value never
 * goes down.
 */
#include "app/SandboxContactDepth.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collision.h"

namespace pratfall {

PF_DEFINE_COMPONENT(SandboxContactDepth) {}

void SandboxContactDepth::OnCollisionEnter(const engine::Collision& collision) {
  Record(collision);
}

void SandboxContactDepth::OnCollisionStay(const engine::Collision& collision) {
  Record(collision);
}

void SandboxContactDepth::Record(const engine::Collision& collision) {
  for (const engine::ContactPoint& contact : collision.GetContacts()) {
    // Overlap has negative separation: -0.02 records 0.02, while a gap of 0.01 gives -0.01 and
    // changes nothing.
    m_deepest = std::max(m_deepest, -contact.separation);
  }
}

}  // namespace pratfall
