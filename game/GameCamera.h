#pragma once

#include <optional>

#include "engine/content/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace engine {
class Transform;
}

namespace helperkit {
class CameraScreenShake;
class UIManager;
}  // namespace helperkit

namespace game {

class LevelManager;

/// The level's camera: keeps a fixed distance from its target (the character's ragdoll root,
/// in vehicle levels first the vehicle) and follows it in each physics step, so it moves in
/// step with the physics-driven ragdoll. Dragging anywhere but on the ragdoll orbits it around
/// the target (yaw about world up, pitch about the camera's right axis), keeping the distance
/// and a height within the tuning record's `m_cameraOffsetMaxHeightPercentage` of it; a pitch
/// that would leave that band is dropped for the step. No orbit while the player aims, while a
/// pop-up window is open, while a vehicle is driven or while the rotation blends back to the
/// character. The running level switches the target and sets the locks.
///
/// With `m_keepTargetInSight` the follow also lifts the camera along its distance when static
/// level geometry stands between the target and the camera (a ledge the character has just gone
/// over), and lowers it back once the view is clear; the orbit's offset itself is not changed.
///
/// Nothing happens before Create(). Times are game time; the follow runs in FixedUpdate with
/// the physics step length. Main thread only.
class GameCamera : public engine::Component {
  PF_COMPONENT(GameCamera, engine::Component)

 public:
  /// Smoothing time of the position follow, seconds.
  float m_smoothTime = 0.3f;
  /// Orbit speed: degrees per step = step seconds x pixels dragged since the last step x this.
  float m_rotationSpeed = 5.0f;
  /// Seconds of the rotation blend when the target changes back to the character.
  float m_lerpRotationDurationOnTargetChange = 0.3f;
  /// Lift the camera over static level geometry (layer Default, colliders without a body) that
  /// hides the target, up to kSightMaxElevation. Off: the offset is kept whatever is in the way.
  bool m_keepTargetInSight = false;
  /// Metres the target may move sideways from where a locked x position keeps it before the
  /// camera follows it after all (a vehicle that steers off the line it started on); negative:
  /// a locked x holds whatever the target does.
  float m_lockedXSlack = -1.0f;

  /// Largest speed of the position follow, units per second.
  static constexpr float kMaxFollowSpeed = 1000.0f;
  /// The lift is searched in steps of this many degrees of elevation, up to this elevation (the
  /// look rotation has no heading straight above the target). Beyond the orbit's height band: a
  /// character lying at the foot of a wall is seen from nearly above.
  static constexpr float kSightLiftStep = 5.0f;
  static constexpr float kSightMaxElevation = 85.0f;
  /// Smoothing times of the lift, seconds: it rises quickly when the view is blocked and settles
  /// back slowly, so a target rolling along an edge does not make the camera bob.
  static constexpr float kSightRaiseTime = 0.05f;
  static constexpr float kSightLowerTime = 1.5f;
  /// Seconds ahead, at the target's current speed, that the sight is also tested.
  static constexpr float kSightLookAhead = 0.3f;
  /// Metres next to the target that the sight test leaves out (the floor it lies on).
  static constexpr float kSightTargetClearance = 0.4f;

  /// Once only (later calls do nothing): finds the transform and screen shake and takes the
  /// character's ragdoll root as the target, with the offset from the camera's position now.
  /// Called by the level when it starts.
  void Create();
  /// Follows `target` (may be null: then the character is looked up again each step) with the
  /// offset from the camera's position now.
  void SetTarget(engine::Transform* target);
  /// Follows the character's ragdoll root again; with `recalcOffset` the offset is taken from
  /// the camera's position now. Coming back from another target starts the rotation blend.
  void SetTargetToPlayer(bool recalcOffset);
  /// Holds the camera's world x at its value now / releases it.
  void LockXPosition();
  void UnlockXPosition();
  /// Holds the camera's rotation at its value now / releases it.
  void LockRotation();
  void UnlockRotation();

  /// One orbit step by a drag of `delta` pixels over `dt` seconds (as the physics step does it):
  /// yaw, pitch, height limit, then the offset's length restored.
  void Orbit(engine::Vector2 delta, float dt);

  bool XPositionLocked() const { return m_xPositionLocked; }
  bool RotationLocked() const { return m_rotationLocked; }
  bool IsCreated() const { return m_isCreated; }
  bool TargetIsPlayer() const { return m_targetIsPlayer; }
  engine::Transform* Target() const { return m_target.Get(); }
  /// Camera position minus target position, as the orbit keeps it.
  engine::Vector3 Offset() const { return m_offset; }
  float OffsetLength() const { return m_offsetLength; }
  const helperkit::Timer& TimerLerpRotation() const { return m_timerLerpRotation; }
  /// Degrees of elevation the follow adds now to keep the target in sight (0 when clear or off).
  float SightLift() const { return m_sightLift; }
  /// The smallest lift, in steps of kSightLiftStep up to kSightMaxElevation, at which static
  /// level geometry no longer stands between a target at `targetPos` and a camera at `targetPos`
  /// + the lifted `offset`; the whole room up to kSightMaxElevation when no step is clear.
  static float FindSightLift(engine::Vector3 targetPos, engine::Vector3 offset);
  /// `offset` raised by `degrees` of elevation towards world up, its length and heading kept, at
  /// most to kSightMaxElevation (an offset already higher is returned as it is).
  static engine::Vector3 LiftOffset(engine::Vector3 offset, float degrees);

  void Awake() override;
  void FixedUpdate() override;

 private:
  bool IsOrbitBlocked() const;
  bool IsOrbitInputIgnored() const;
  engine::Transform* FindPlayerTarget(engine::Vector3& offset) const;
  static bool IsSightBlocked(engine::Vector3 from, engine::Vector3 to, engine::LayerMask course);

  bool m_xPositionLocked = false;
  bool m_rotationLocked = false;
  engine::Ref<engine::Transform> m_transform;
  engine::Ref<helperkit::CameraScreenShake> m_screenShake;
  engine::Ref<engine::Transform> m_target;
  std::optional<engine::Vector2> m_lastMousePos;
  engine::Vector3 m_offset;
  float m_offsetLength = 0.0f;
  engine::Vector3 m_velocity;
  float m_posXLocked = 0.0f;
  engine::Quaternion m_rotationLockedValue = engine::Quaternion::Identity();
  bool m_isCreated = false;
  helperkit::Timer m_timerLerpRotation;
  engine::Quaternion m_lerpStartRotation = engine::Quaternion::Identity();
  bool m_targetIsPlayer = false;
  float m_sightLift = 0.0f;
  float m_sightLiftVelocity = 0.0f;
  /// The target's position at the previous step (its speed for the look ahead); cleared when
  /// the target changes.
  std::optional<engine::Vector3> m_sightLastTarget;
  // The level the camera films, found at creation, and the UI manager whose windows stop the
  // orbit, found once.
  engine::Ref<LevelManager> m_level;
  mutable engine::Ref<helperkit::UIManager> m_ui;
};

}  // namespace game
