/*
 * Keeps an object at a fixed offset from another transform without parenting it. SetFakeParent
 * stores the target and the two offsets, and Follow, run at once and then on each Update, rebuilds
 * the pose from them. Awake measures the offsets from the poses at that moment, so with a target
 * set it replaces offsets given earlier.
 */
#include "helper_kit/motion/FakeChild.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace helperkit {

PF_DEFINE_COMPONENT(FakeChild) {
  type.Field("m_fakeParent", &FakeChild::m_fakeParent);
}

void FakeChild::Awake() {
  if (engine::Transform* parent = m_fakeParent.Get()) {
    SetFakeParent(parent);
  }
}

void FakeChild::SetFakeParent(engine::Transform* parent) {
  if (parent == nullptr) {
    SetFakeParent(nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
    return;
  }
  const engine::Transform& own = GetTransform();
  // The parent's position seen from this object, negated: an unrotated, unscaled object 2 to the
  // right of its parent sees it at -2 and stores +2.
  SetFakeParent(parent, -own.InverseTransformPoint(parent->GetPosition()),
                engine::Quaternion::Inverse(parent->GetRotation()) * own.GetRotation());
}

void FakeChild::SetFakeParent(engine::Transform* parent, const engine::Vector3& localPosition,
                              const engine::Quaternion& localRotation) {
  m_fakeParent = parent;
  m_positionOffset = parent != nullptr ? localPosition : engine::Vector3::Zero();
  m_rotationOffset = parent != nullptr ? localRotation : engine::Quaternion::Identity();
  Follow();
}

void FakeChild::Follow() {
  const engine::Transform* parent = m_fakeParent.Get();
  if (parent == nullptr) {
    return;
  }
  engine::Transform& own = GetTransform();
  // The rotation has to be set first, because the Translate below moves along the object's own,
  // already turned axes.
  own.SetPositionAndRotation(parent->GetPosition(), parent->GetRotation() * m_rotationOffset);
  own.Translate(m_positionOffset, engine::Space::Self);
}

void FakeChild::Update() {
  Follow();
}

}  // namespace helperkit
