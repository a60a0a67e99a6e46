#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace helperkit {

/// Eases the camera it sits on between authored viewpoints: each frame, after the updates, its
/// position, rotation and (when the viewpoint carries a camera) field of view are smooth-damped
/// towards the current viewpoint over about `m_smoothTime` seconds of game time. Starts on
/// `m_initialTargetIndex`. Main thread only.
class CameraTransitionSmooth : public engine::Component {
  PF_COMPONENT(CameraTransitionSmooth, engine::Component)

 public:
  /// The viewpoints; one with a Camera lends its field of view too.
  std::vector<engine::Ref<engine::Transform>> m_targets;
  float m_smoothTime = 1.0f;
  int m_initialTargetIndex = 0;
  /// Reached when the squared distance (m²), the angle (degrees) and the field of view (degrees)
  /// are all below these.
  float m_epsilonPosition = 0.001f;
  float m_epsilonRotation = 0.001f;
  float m_epsilonFov = 0.001f;
  bool HasReachedTarget = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  /// Switches to viewpoint `targetIndex` (ignored when it is the current one or not in the list).
  void StartTransition(int targetIndex);
  int TargetIndex() const { return m_targetIndex; }

  /// The angle between two rotations, degrees: 2 acos(|dot|), 0 when they are equal.
  static float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

 private:
  engine::Transform* Target() const;

  engine::Ref<engine::Transform> m_transform;
  engine::Ref<engine::Camera> m_camera;
  int m_targetIndex = 0;
  engine::Vector3 m_velocity;
  engine::Quaternion m_deriv = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  float m_fovVelocity = 0.0f;
};

}  // namespace helperkit
