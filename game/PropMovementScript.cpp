/*
 * Moves and turns a prop in an endless loop, each part switched on by its own flag. Start records
 * the pose that Update jumps back to on arrival, so it must run first.
 */
#include "game/PropMovementScript.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

PF_DEFINE_COMPONENT(PropMovementScript) {
  type.Field("TrahsHold", &PropMovementScript::TrahsHold);
  type.Field("isMoving", &PropMovementScript::isMoving);
  type.Field("targetPosition", &PropMovementScript::targetPosition);
  type.Field("speed", &PropMovementScript::speed);
  type.Field("isRotating", &PropMovementScript::isRotating);
  type.Field("targetRotation", &PropMovementScript::targetRotation);
  type.Field("speedRotation", &PropMovementScript::speedRotation);
}

void PropMovementScript::Start() {
  startPosition = GetTransform().GetPosition();
  startRotation = GetTransform().GetEulerAngles();
  m_eulerAngles = startRotation;
  // A negative tolerance could never be met, as absolute differences are at least 0, and the prop
  // would then stay at its target.
  if (TrahsHold < kMinThreshold) {
    TrahsHold = kMinThreshold;
  }
}

bool PropMovementScript::IsWithinThreshold(const engine::Vector3& a, const engine::Vector3& b) const {
  // Tests a box, not a distance: at 0.15, an offset of (0.1, 0.1, 0.1) counts as arrived although
  // its length is about 0.17.
  return engine::Mathf::Abs(a.x - b.x) <= TrahsHold && engine::Mathf::Abs(a.y - b.y) <= TrahsHold &&
         engine::Mathf::Abs(a.z - b.z) <= TrahsHold;
}

void PropMovementScript::Update() {
  const float dt = engine::Time::DeltaTime();
  engine::Transform& transform = GetTransform();
  if (isMoving) {
    const engine::Vector3 p =
        engine::Vector3::MoveTowards(transform.GetPosition(), targetPosition, speed * dt);
    // Tests the new position before it is written, so the arriving frame shows the start, not the
    // target.
    transform.SetPosition(IsWithinThreshold(p, targetPosition) ? startPosition : p);
  }
  if (isRotating) {
    // From (0, 90, 0) to (0, 180, 0) the directions already agree, so only the length grows, by 1
    // a frame, and the 90th step jumps back.
    const engine::Vector3 e =
        engine::Vector3::RotateTowards(m_eulerAngles, targetRotation, speedRotation * dt, 1.0f);
    m_eulerAngles = IsWithinThreshold(e, targetRotation) ? startRotation : e;
    transform.SetEulerAngles(m_eulerAngles);
  }
}

}  // namespace game
