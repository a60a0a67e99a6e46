#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace helperkit {

/// Follows `m_fakeParent` as a child would, without being one: each frame it takes the parent's
/// position and rotation, turns by its rotation offset and moves by its position offset along its
/// own axes. Useful where a real child would join the parent's body or be destroyed with it.
/// Main thread only.
class FakeChild : public engine::Component {
  PF_COMPONENT(FakeChild, engine::Component)

 public:
  engine::Ref<engine::Transform> m_fakeParent;

  /// The offset along its own axes (read and written as its local position).
  engine::Vector3 LocalPosition() const { return m_positionOffset; }
  void SetLocalPosition(const engine::Vector3& position) { m_positionOffset = position; }
  engine::Quaternion LocalRotation() const { return m_rotationOffset; }
  void SetLocalRotation(const engine::Quaternion& rotation) { m_rotationOffset = rotation; }

  /// Follows `parent` from where both stand now (null: follows nothing), then steps once.
  void SetFakeParent(engine::Transform* parent);
  /// Follows `parent` with the given offsets, then steps once.
  void SetFakeParent(engine::Transform* parent, const engine::Vector3& localPosition,
                     const engine::Quaternion& localRotation);

  void Awake() override;
  void Update() override;

 private:
  void Follow();

  engine::Vector3 m_positionOffset;
  engine::Quaternion m_rotationOffset = engine::Quaternion::Identity();
};

}  // namespace helperkit
