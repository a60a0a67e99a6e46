#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/motion/CurveSample.h"
#include "helper_kit/motion/UpdateMode.h"

namespace engine {
class Rigidbody;
}

namespace helperkit {

class BezierSpline;

/// Moves its object along the spline of a parent (BezierSpline) at `m_speed` metres per second,
/// lifted by `m_yPosOffset` along world up and moved `m_horizontalPosOffset` sideways (to the
/// right of the direction of travel), optionally turned along the curve. At start it snaps onto
/// the spline where it is nearest and goes on from there. Past an end it wraps to the other end,
/// or with `m_stopAtEnd` holds there (just short of the end, or at 0 going backwards). With a
/// rigid body on the object the body is moved by kinematic moves, so it travels through each
/// physics step and carries what lies on it; otherwise the transform is set. Main thread only.
class Spline3DMovement : public engine::Component {
  PF_COMPONENT(Spline3DMovement, engine::Component)

 public:
  /// Metres per second; negative moves backwards.
  float m_speed = 1.0f;
  /// The authored full speed (SplineMovingObject ramps up to it).
  float m_defaultSpeed = 1.0f;
  /// Metres along world up.
  float m_yPosOffset = 0.0f;
  /// Metres sideways, perpendicular to the curve and to up.
  float m_horizontalPosOffset = 0.0f;
  /// Hold at the ends instead of wrapping.
  bool m_stopAtEnd = false;
  /// Turn the object along the curve.
  bool m_setRotation = false;
  /// When it steps.
  UpdateMode m_updateMode = UpdateMode::EachPhysicsStep;

  /// Metres along the spline.
  float CurrentDistance() const { return m_currentDistance; }
  void SetCurrentDistance(float distance) { m_currentDistance = distance; }
  /// Whether it stopped at an end (with `m_stopAtEnd`).
  bool HasReachedEnd() const { return m_hasReachedEnd; }
  /// The spline's length, 0 without one.
  float SplineLength() const;
  /// `CurrentDistance` / `SplineLength` (0 without a spline).
  float Progress() const;
  BezierSpline* GetSpline() const;

  /// Follows `spline`: becomes a child of its object, snaps onto its nearest point and goes on
  /// from there.
  void ProjectOntoSpline(BezierSpline& spline);
  /// Where `ProjectOntoSpline` would put it, without moving anything.
  void GetProjectOntoSplineResult(const BezierSpline& spline, engine::Vector3& position,
                                  engine::Quaternion& rotation, float& distanceInSpline) const;
  /// The sample's location with the offsets applied.
  engine::Vector3 GetFinalLocation(const CurveSample& sample) const;
  /// Moves the body (kinematic move) or the transform to the sample's final location.
  void SetPosition(const CurveSample& sample);
  /// One movement step of `dt` seconds.
  void UpdateTransform(float dt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::Ref<BezierSpline> m_spline;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  float m_currentDistance = 0.0f;
  bool m_hasReachedEnd = false;
};

}  // namespace helperkit
