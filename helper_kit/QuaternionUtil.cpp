/*
 * Eases one rotation towards another by smoothing the four quaternion components separately and
 * then scaling the outcome back to unit length. The caller owns the velocity state: one motion
 * must pass the same `deriv` on each call, since it carries the speed from frame to frame. The
 * overload without a time step only supplies the frame's delta time to the other.
 */
#include "helper_kit/QuaternionUtil.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/time/Time.h"

namespace helperkit {

engine::Quaternion QuaternionUtil::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                              engine::Quaternion& deriv, float time) {
  return SmoothDamp(rot, target, deriv, time, engine::Time::DeltaTime());
}

engine::Quaternion QuaternionUtil::SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                              engine::Quaternion& deriv, float time, float deltaTime) {
  if (deltaTime < engine::Mathf::Epsilon) {
    return rot;
  }
  // q and -q are the same rotation; damping towards the nearer one takes the shorter arc.
  const float sign = engine::Quaternion::Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
  // With rot (0, 0, 0, 1) and target (0, 0, 0, -1) the dot is -1, so the target becomes (0, 0, 0,
  // 1) and no turn is made.
  target = engine::Quaternion(target.x * sign, target.y * sign, target.z * sign, target.w * sign);
  using engine::Mathf;
  const engine::Vector4 result =
      engine::Vector4(Mathf::SmoothDamp(rot.x, target.x, deriv.x, time, kMaxSpeed, deltaTime),
                      Mathf::SmoothDamp(rot.y, target.y, deriv.y, time, kMaxSpeed, deltaTime),
                      Mathf::SmoothDamp(rot.z, target.z, deriv.z, time, kMaxSpeed, deltaTime),
                      Mathf::SmoothDamp(rot.w, target.w, deriv.w, time, kMaxSpeed, deltaTime))
          .Normalized();
  // Keep the derivative tangent to the unit sphere at the result.
  const engine::Vector4 d(deriv.x, deriv.y, deriv.z, deriv.w);
  const float lengthSq = engine::Vector4::Dot(result, result);
  // Guards the division below; otherwise `deriv` keeps the velocities as smoothed.
  if (lengthSq > 0.0f) {
    const engine::Vector4 error = result * (engine::Vector4::Dot(d, result) / lengthSq);
    deriv = engine::Quaternion(d.x - error.x, d.y - error.y, d.z - error.z, d.w - error.w);
  }
  return engine::Quaternion(result.x, result.y, result.z, result.w);
}

}  // namespace helperkit
