#pragma once

#include <btBulletDynamicsCommon.h>

#include <random>

namespace pftest {

/// A rotation drawn evenly over all rotations (a normalised four-dimensional normal draw).
inline btQuaternion BulletRandomRotation(std::mt19937& rng) {
  std::normal_distribution<float> n;
  btQuaternion q(n(rng), n(rng), n(rng), n(rng));
  return q.normalized();
}

}  // namespace pftest
