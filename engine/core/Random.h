#pragma once

#include <cstdint>

namespace engine {

/// A small, fast, seedable random generator (xoshiro128**). Same seed, same sequence, on every
/// machine. Not for cryptography.
class Random {
 public:
  explicit Random(uint32_t seed = 0) { Seed(seed); }

  /// Restarts the sequence from `seed`.
  void Seed(uint32_t seed);

  /// Next raw 32-bit value.
  uint32_t NextUInt();

  /// Uniform float in [0, 1], both ends included.
  float Value();

  /// Uniform float in [min, max], both ends included. With max < min the roles swap.
  float Range(float min, float max);

  /// Uniform integer in [min, max): `max` is excluded. Returns `min` when max <= min.
  int Range(int min, int max);

  /// The process-wide source all game randomness draws from; seeded with `--seed`.
  static Random& Global();

 private:
  uint32_t m_state[4];
};

}  // namespace engine
