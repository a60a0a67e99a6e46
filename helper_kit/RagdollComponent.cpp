/*
 * Switches a character between animation and physics simulation, and back to the pose its bodies
 * had at Start. StartRagdoll only records the push and sets a pending flag; FixedUpdate later
 * turns the animator off, frees the bodies and applies the push. ResetRagdoll runs a routine
 * spread over physics steps that makes the bodies kinematic, restores them and turns the animator
 * on again. The pending and resetting flags order the two: a start requested during a reset waits
 * until the routine has finished.
 */
#include "helper_kit/RagdollComponent.h"

#include "engine/anim/Animator.h"
#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/HelperFunctionsPhysics.h"

namespace helperkit {

PF_DEFINE_COMPONENT(RagdollComponent) {
  type.Field("m_layerRagdoll", &RagdollComponent::m_layerRagdoll);
  type.Field("m_layerNoCollision", &RagdollComponent::m_layerNoCollision);
  type.Field("m_extraForce", &RagdollComponent::m_extraForce);
  type.Field("m_extraTorque", &RagdollComponent::m_extraTorque);
  type.Field("m_disableObjectsOnRagdoll", &RagdollComponent::m_disableObjectsOnRagdoll);
  type.Field("m_detachOnRagdoll", &RagdollComponent::m_detachOnRagdoll);
  type.Field("m_detachNewParent", &RagdollComponent::m_detachNewParent);
  type.Field("m_animator", &RagdollComponent::m_animator);
}

namespace {

/// Moves an object to the layer called `name`; an unknown name leaves it where it is.
void RagdollComponentSetLayer(engine::GameObject& object, const std::string& name) {
  const int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) {
    object.SetLayer(layer);
  }
}

}  // namespace

void RagdollComponent::Start() {
  if (m_animator.Get() == nullptr) {
    m_animator = GetComponentInChildren<engine::Animator>();
  }
  std::vector<engine::Rigidbody*> bodies;
  GetGameObject().GetComponentsInChildren(bodies);
  // The three lists share one index: body i belongs to start position i and start rotation i. A
  // body destroyed later leaves a null reference in its slot, so the others keep their numbers.
  m_rigidbodies.assign(bodies.begin(), bodies.end());
  m_isRagdollPending = false;
  m_rigidbodyStartPositions.clear();
  m_rigidbodyStartRotations.clear();
  for (engine::Rigidbody* body : bodies) {
    m_rigidbodyStartPositions.push_back(body->GetPosition());
    m_rigidbodyStartRotations.push_back(body->GetRotation());
  }
}

bool RagdollComponent::IsRagdollActive() const {
  if (m_rigidbodies.empty()) {
    return false;
  }
  // The first body stands for the whole set, since FixedUpdate and the reset routine move the
  // bodies to a new layer together. If it has been destroyed, the answer is false.
  engine::Rigidbody* first = m_rigidbodies.front().Get();
  return first != nullptr &&
         first->GetGameObject().GetLayer() == engine::LayerMask::NameToLayer(m_layerRagdoll);
}

bool RagdollComponent::StartRagdoll(const engine::Vector3& force, const engine::Vector3& torque) {
  if (IsRagdollActive()) {
    return false;
  }
  // Assigned, not accumulated: the layer changes only in FixedUpdate, so a second call before then
  // is accepted and replaces the push. With a force of (0, 5, 0) and an extra force of (0, 2, 0),
  // the stored impulse is (0, 7, 0).
  m_pendingRagdollForce = force + m_extraForce;
  m_pendingRagdollTorque = torque + m_extraTorque;
  m_isRagdollPending = true;
  for (const engine::Ref<engine::Rigidbody>& ref : m_detachOnRagdoll) {
    engine::Rigidbody* body = ref.Get();
    if (body == nullptr) {
      continue;
    }
    // Detaching happens at once, without waiting for the physics step. A body that was below this
    // object at Start is still in m_rigidbodies and so receives the push as well.
    body->GetTransform().SetParent(m_detachNewParent.Get());
    if (auto* collider = body->GetComponent<engine::Collider>()) {
      collider->SetEnabled(true);
    }
    body->SetIsKinematic(false);
  }
  for (const engine::Ref<engine::GameObject>& ref : m_disableObjectsOnRagdoll) {
    if (engine::GameObject* object = ref.Get()) {
      object->SetActive(false);
    }
  }
  return true;
}

void RagdollComponent::ResetRagdoll() {
  if (m_isResetting) {
    return;
  }
  StartCoroutine(ResetRoutine());
}

void RagdollComponent::FixedUpdate() {
  if (!m_isRagdollPending || m_isResetting) {
    return;
  }
  // The animator goes off before any body is released, so that animation and simulation do not
  // both drive the same bodies.
  SetAnimatorEnabled(false);
  for (const engine::Ref<engine::Rigidbody>& ref : m_rigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (body == nullptr) {
      continue;
    }
    RagdollComponentSetLayer(body->GetGameObject(), m_layerRagdoll);
    body->SetIsKinematic(false);
    // Each body gets the full impulse, not a share of it: (0, 7, 0) on ten bodies adds up to (0,
    // 70, 0). The body must be non-kinematic by now for the push to move it.
    body->AddForce(m_pendingRagdollForce, engine::ForceMode::Impulse);
    body->AddTorque(m_pendingRagdollTorque, engine::ForceMode::Impulse);
  }
  // Cleared after one pass, so the push is applied once per start.
  m_isRagdollPending = false;
}

void RagdollComponent::OnDisable() {
  // Deactivating the object stops the reset routine where it was; a later reset may run again.
  if (!GetGameObject().IsActiveInHierarchy()) {
    m_isResetting = false;
  }
}

engine::Routine RagdollComponent::ResetRoutine() {
  // Marked at once, so a second request while this one runs is ignored and a pending start
  // waits for the end.
  m_isResetting = true;
  for (size_t i = 0; i < m_rigidbodies.size(); ++i) {
    if (engine::Rigidbody* body = m_rigidbodies[i].Get()) {
      body->SetIsKinematic(true);
      RagdollComponentSetLayer(body->GetGameObject(), m_layerNoCollision);
      HelperFunctionsPhysics::ResetRigidbody(*body, m_rigidbodyStartRotations[i]);
    }
  }
  co_await engine::WaitForFixedUpdate{};
  for (size_t i = 0; i < m_rigidbodies.size(); ++i) {
    if (engine::Rigidbody* body = m_rigidbodies[i].Get()) {
      body->SetPosition(m_rigidbodyStartPositions[i]);
    }
  }
  co_await engine::WaitForFixedUpdate{};
  SetAnimatorEnabled(true);
  // From here a waiting start can go ahead in a later FixedUpdate, which turns the animator off
  // again.
  m_isResetting = false;
}

void RagdollComponent::SetAnimatorEnabled(bool enabled) {
  if (engine::Component* animator = m_animator.Get()) {
    animator->SetEnabled(enabled);
  }
}

}  // namespace helperkit
