/*
 * Ties a load to an anchor with a spring joint whose stiffness follows the load and rope length,
 * and draws the rope as a curve. Start looks up the components and records the load's starting
 * pose, which ResetToStart restores later. Each Update first finishes a pending reset, then clamps
 * the length and re-tunes the spring if it changed, and finally redraws the rope. CutRope and
 * ResetToStart act between updates and share the reset timer with Update.
 */
#include "helper_kit/rope/RopeController.h"

#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/TemplateCheck.h"
#include "engine/scene/Transform.h"
#include "helper_kit/HelperFunctionsPhysics.h"

namespace helperkit {

using engine::Vector3;

PF_DEFINE_COMPONENT(RopeController) {
  type.Field("whatTheRopeIsConnectedTo", &RopeController::whatTheRopeIsConnectedTo);
  type.Field("whatIsHangingFromTheRope", &RopeController::whatIsHangingFromTheRope);
  type.Field("m_ropeLength", &RopeController::m_ropeLength);
  type.Field("m_minRopeLength", &RopeController::m_minRopeLength);
  type.Field("m_maxRopeLength", &RopeController::m_maxRopeLength);
  type.Field("m_loadMass", &RopeController::m_loadMass);
}

void RopeController::CheckContent(engine::TemplateCheck& check) const {
  // The negated comparisons also report NaN, which a plain "less than" test would let through.
  if (!(m_minRopeLength > 0.0f) || !(m_maxRopeLength >= m_minRopeLength)) {
    check.Problem(*this, {{this, "m_minRopeLength"}, {this, "m_maxRopeLength"}},
                  "the rope's lengths must be above 0 with the minimum not above the maximum");
  }
  if (!(m_loadMass > 0.0f)) {
    check.Problem(*this, {{this, "m_loadMass"}}, "the load's mass must be above 0 kg");
  }
}

void RopeController::Start() {
  // Start tunes the spring itself, so recording the length here keeps the first UpdateWinch from
  // tuning again unless the clamp changes the length.
  m_prevRopeLength = m_ropeLength;
  State = RopeControllerState::Connected;
  m_lineRenderer = GetComponent<engine::LineRenderer>();
  if (const engine::Transform* anchor = whatTheRopeIsConnectedTo.Get()) {
    m_springJoint = anchor->GetComponent<engine::SpringJoint>();
  }
  if (engine::Transform* load = whatIsHangingFromTheRope.Get()) {
    m_body = load->GetComponent<engine::Rigidbody>();
    // Taken before the load has been moved by a reset, this pose is where every later ResetToStart
    // puts it.
    m_bodyStartPos = load->GetPosition();
    m_bodyStartRotation = load->GetRotation();
  }
  if (engine::Rigidbody* body = m_body.Get(); body != nullptr && m_loadMass > 0.0f) {
    body->SetMass(m_loadMass);
  }
  // Must come after the joint lookup above, since without a joint UpdateSpring only raises its
  // counter.
  UpdateSpring();
}

void RopeController::UpdateSpring() {
  ++m_springUpdates;
  engine::SpringJoint* joint = m_springJoint.Get();
  if (joint == nullptr) {
    return;
  }
  const float ropeMass = m_ropeLength * 0.001256637f * 7750.0f;
  // Stiffness is weight divided by the allowed stretch of 0.01 m. A 1 m rope adds about 9.74 kg to
  // a 100 kg load, giving roughly 107,654 for the spring and 0.8 times that for the damper.
  const float spring = (m_loadMass + ropeMass) * 9.81f / 0.01f;
  joint->SetSpring(spring);
  joint->SetDamper(0.8f * spring);
  joint->SetMaxDistance(m_ropeLength);
}

void RopeController::Update() {
  m_resetTimer.Update();
  // The second half of ResetToStart: once the delay has run out, the load is tied on again and the
  // line, which CutRope may have hidden, is shown.
  if (m_resetTimer.Elapsed()) {
    m_resetTimer.Stop();
    if (engine::SpringJoint* joint = m_springJoint.Get()) {
      joint->SetConnectedBody(m_body.Get());
    }
    ShowLine(true);
  }
  UpdateWinch();
  DisplayRope();
}

void RopeController::UpdateWinch() {
  // The clamped value is written back, so a length set to 25 with a maximum of 20 reads 20
  // afterwards.
  m_ropeLength = engine::Mathf::Clamp(m_ropeLength, m_minRopeLength, m_maxRopeLength);
  // The threshold is the smallest positive float, so practically any change in length re-tunes the
  // spring, while an unchanged length costs nothing.
  if (engine::Mathf::Abs(m_ropeLength - m_prevRopeLength) > std::numeric_limits<float>::denorm_min()) {
    m_prevRopeLength = m_ropeLength;
    UpdateSpring();
  }
}

void RopeController::DisplayRope() {
  const engine::Transform* anchor = whatTheRopeIsConnectedTo.Get();
  const engine::Transform* load = whatIsHangingFromTheRope.Get();
  if (anchor == nullptr || load == nullptr) {
    return;
  }
  const Vector3 a = anchor->GetPosition();
  const Vector3 b = load->GetPosition();
  const float length = (a - b).Magnitude();
  // The inner control points follow each end's own up axis, so the curve leaves below the anchor
  // and arrives from above the load. At a distance of 10 they lie 1 below the anchor and 5 above
  // the load. The distance is the actual one, not m_ropeLength.
  const Vector3 c1 = a - anchor->Up() * (0.1f * length);
  const Vector3 c2 = b + load->Up() * (0.5f * length);
  RopeSections.clear();
  // t summed in single precision stops one short of 1: ten samples, then the load itself.
  for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
    const float u = 1.0f - t;
    RopeSections.push_back(a * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) +
                           b * (t * t * t));
  }
  RopeSections.push_back(b);
  if (engine::LineRenderer* line = m_lineRenderer.Get()) {
    line->SetWidth(0.2f, 0.2f);
    line->SetUseWorldSpace(true);
    line->SetPositions(RopeSections);
  }
}

void RopeController::ShowLine(bool show) {
  if (engine::LineRenderer* line = m_lineRenderer.Get()) {
    line->SetEnabled(show);
  }
}

void RopeController::CutRope() {
  // Stopping the timer cancels a reset still in progress; otherwise Update would tie the load on
  // again after the cut.
  m_resetTimer.Stop();
  State = RopeControllerState::Cut;
  if (engine::SpringJoint* joint = m_springJoint.Get()) {
    joint->SetConnectedBody(nullptr);
  }
  ShowLine(false);
}

void RopeController::ResetToStart() {
  State = RopeControllerState::Resetting;
  // Only the timer is started here; Update reconnects the joint when it elapses, after the load
  // has been put back below.
  m_resetTimer.Start(m_resetDuration, false);
  if (engine::Rigidbody* body = m_body.Get()) {
    body->GetTransform().SetPosition(m_bodyStartPos);
    HelperFunctionsPhysics::ResetRigidbody(*body, m_bodyStartRotation);
  }
}

}  // namespace helperkit
