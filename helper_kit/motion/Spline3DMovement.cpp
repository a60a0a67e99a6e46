/*
 * Carries an object along a spline by keeping one number, the distance travelled, and turning it
 * into a position at each step. Start projects the object onto the parent's spline to get the
 * first distance; after that UpdateTransform advances it, handles the ends, samples the spline and
 * moves the body or transform. Update, FixedUpdate and LateUpdate all lead there, but m_updateMode
 * lets at most one of them through. ProjectOntoSpline can be called later to switch to another
 * spline.
 */
#include "helper_kit/motion/Spline3DMovement.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/motion/BezierSpline.h"
#include "helper_kit/motion/Spline3DFunctions.h"

namespace helperkit {

using engine::Vector3;

PF_DEFINE_COMPONENT(Spline3DMovement) {
  type.Field("m_speed", &Spline3DMovement::m_speed);
  type.Field("m_defaultSpeed", &Spline3DMovement::m_defaultSpeed);
  type.Field("m_yPosOffset", &Spline3DMovement::m_yPosOffset);
  type.Field("m_horizontalPosOffset", &Spline3DMovement::m_horizontalPosOffset);
  type.Field("m_stopAtEnd", &Spline3DMovement::m_stopAtEnd);
  type.Field("m_setRotation", &Spline3DMovement::m_setRotation);
  type.Field("m_updateMode", &Spline3DMovement::m_updateMode);
}

void Spline3DMovement::Awake() {
  m_spline = GetComponentInParent<BezierSpline>();
  m_rigidbody = GetComponent<engine::Rigidbody>();
}

void Spline3DMovement::Start() {
  // A body authored after this component did not exist yet at creation.
  if (m_rigidbody.IsEmpty()) {
    m_rigidbody = GetComponent<engine::Rigidbody>();
  }
  if (BezierSpline* spline = m_spline.Get()) {
    ProjectOntoSpline(*spline);
  } else {
    // Without a spline the component stays idle: UpdateTransform returns early until
    // ProjectOntoSpline supplies one.
    engine::Log::Error("Object '" + GetName() +
                       "' with SplineMovement Component needs to have a parent with Spline Component!");
  }
}

BezierSpline* Spline3DMovement::GetSpline() const {
  return m_spline.Get();
}

float Spline3DMovement::SplineLength() const {
  const BezierSpline* spline = m_spline.Get();
  return spline != nullptr ? spline->Length() : 0.0f;
}

float Spline3DMovement::Progress() const {
  const float length = SplineLength();
  // The length is 0 both without a spline and with fewer than two nodes, so this test also
  // prevents a division by zero.
  return length > 0.0f ? m_currentDistance / length : 0.0f;
}

void Spline3DMovement::GetProjectOntoSplineResult(const BezierSpline& spline, Vector3& position,
                                                  engine::Quaternion& rotation,
                                                  float& distanceInSpline) const {
  const CurveSample sample =
      Spline3DFunctions::GetProjectionSample(spline, GetTransform().GetPosition(), distanceInSpline);
  position = GetFinalLocation(sample);
  // Filled in even when m_setRotation is off, in which case ProjectOntoSpline would leave the
  // rotation alone.
  rotation = sample.rotation;
}

void Spline3DMovement::ProjectOntoSpline(BezierSpline& spline) {
  m_spline = &spline;
  GetTransform().SetParent(&spline.GetTransform(), true);
  float distance = 0.0f;
  const CurveSample sample =
      Spline3DFunctions::GetProjectionSample(spline, GetTransform().GetPosition(), distance);
  SetPosition(sample);
  m_currentDistance = distance;
  if (m_setRotation) {
    GetTransform().SetRotation(sample.rotation);
  }
  // The only place that clears the flag; moving back from the end or calling SetCurrentDistance
  // leaves it set.
  m_hasReachedEnd = false;
}

Vector3 Spline3DMovement::GetFinalLocation(const CurveSample& sample) const {
  // For a tangent of (0, 0, 1) and an up of (0, 1, 0) the cross product is (-1, 0, 0); subtracting
  // it sends a positive offset towards +x.
  return sample.location + Vector3::Up() * m_yPosOffset -
         Vector3::Cross(sample.tangent, Vector3::Up()) * m_horizontalPosOffset;
}

void Spline3DMovement::SetPosition(const CurveSample& sample) {
  const Vector3 location = GetFinalLocation(sample);
  engine::Rigidbody* body = m_rigidbody.Get();
  // A body that isn't kinematic is placed through its transform, like an object without a body.
  if (body != nullptr && body->GetIsKinematic()) {
    body->MovePosition(location);
  } else {
    GetTransform().SetPosition(location);
  }
}

void Spline3DMovement::UpdateTransform(float dt) {
  const BezierSpline* spline = m_spline.Get();
  if (spline == nullptr) {
    return;
  }
  const float length = spline->Length();
  float d = m_currentDistance + m_speed * dt;
  // On a spline 10 long, a step from 9.99 to 10.01 ends at 9.999 when stopping and at 0 when
  // wrapping. The overshoot is dropped, not carried over to the new lap.
  if (d > length) {
    if (m_stopAtEnd) {
      m_hasReachedEnd = true;
      d = length - 0.001f;
    } else {
      d = 0.0f;
    }
  } else if (d < 0.0f) {
    // Going backwards, the same cases give 0 and 9.999. Holding at the start doesn't set
    // m_hasReachedEnd.
    d = m_stopAtEnd ? 0.0f : length - 0.001f;
  }
  // Stored after the end handling, so the next step and Progress start from the corrected
  // distance.
  m_currentDistance = d;
  const CurveSample sample = spline->GetSampleAtDistance(d);
  SetPosition(sample);
  if (m_setRotation) {
    engine::Rigidbody* body = m_rigidbody.Get();
    if (body != nullptr && body->GetIsKinematic()) {
      body->MoveRotation(sample.rotation);
    } else {
      GetTransform().SetRotation(sample.rotation);
    }
  }
}

void Spline3DMovement::Update() {
  if (m_updateMode == UpdateMode::EachFrame) {
    UpdateTransform(engine::Time::DeltaTime());
  }
}

void Spline3DMovement::FixedUpdate() {
  if (m_updateMode == UpdateMode::EachPhysicsStep) {
    // Physics steps use the fixed step time, so the distance covered per step doesn't depend on
    // the frame rate.
    UpdateTransform(engine::Time::FixedDeltaTime());
  }
}

void Spline3DMovement::LateUpdate() {
  if (m_updateMode == UpdateMode::AfterFrame) {
    UpdateTransform(engine::Time::DeltaTime());
  }
}

}  // namespace helperkit
