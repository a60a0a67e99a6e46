#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"
#include "helper_kit/rope/RopeControllerState.h"

namespace engine {
class LineRenderer;
class Rigidbody;
class SpringJoint;
class Transform;
}  // namespace engine

namespace helperkit {

/// Hangs a load (`whatIsHangingFromTheRope`, with a rigid body) from an anchor
/// (`whatTheRopeIsConnectedTo`, carrying a SpringJoint) on a rope `m_ropeLength` metres long:
/// the joint's maximum distance is the length, and its spring is stiff enough for the load and
/// the rope's own steel mass (7750 kg/m³, 2 cm thick) to stretch it 1 cm. The rope is drawn by
/// the line renderer on this object as a Bézier curve from the anchor to the load. The winch
/// keeps the length within [`m_minRopeLength`, `m_maxRopeLength`] and re-tunes the spring when
/// it changes; CutRope lets the load fall; ResetToStart puts it back where it began and ties it
/// on again 0.05 s (game time) later. Lengths and the mass must be above 0 (a content error
/// otherwise). Main thread only.
class RopeController : public engine::Component {
  PF_COMPONENT(RopeController, engine::Component)

 public:
  static constexpr float m_resetDuration = 0.05f;

  engine::Ref<engine::Transform> whatTheRopeIsConnectedTo;
  engine::Ref<engine::Transform> whatIsHangingFromTheRope;
  /// Metres; the winch.
  float m_ropeLength = 1.0f;
  float m_minRopeLength = 1.0f;
  float m_maxRopeLength = 20.0f;
  /// Kilograms given to the load.
  float m_loadMass = 100.0f;
  /// The drawn rope, anchor to load (11 points).
  std::vector<engine::Vector3> RopeSections;
  RopeControllerState State = RopeControllerState::Connected;

  void UpdateSpring();
  void UpdateWinch();
  void DisplayRope();
  void CutRope();
  void ResetToStart();
  /// Times the spring was tuned (at start and on each winch change).
  int SpringUpdates() const { return m_springUpdates; }

  void Start() override;
  void Update() override;
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  void ShowLine(bool show);

  engine::Ref<engine::SpringJoint> m_springJoint;
  engine::Ref<engine::LineRenderer> m_lineRenderer;
  engine::Ref<engine::Rigidbody> m_body;
  float m_prevRopeLength = 0.0f;
  engine::Vector3 m_bodyStartPos;
  engine::Quaternion m_bodyStartRotation = engine::Quaternion::Identity();
  Timer m_resetTimer;
  int m_springUpdates = 0;
};

}  // namespace helperkit
