#pragma once

// Conversions between engine math types and Bullet's. The engine's space is left-handed and
// Bullet's formulas are written for a right-handed one, but the algebra of cross products and
// quaternions is the same in both: raw numbers pass straight through and every pose, torque and
// angular velocity stays consistent.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return Quaternion(q.x(), q.y(), q.z(), q.w());
}

}  // namespace engine
