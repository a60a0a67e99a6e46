/*
 * Produces a repeatable stream of pseudo-random numbers from four 32-bit state words. Seed spreads
 * one 32-bit seed over all four, and NextUInt steps them. Value and both Range overloads are built
 * on NextUInt, so an extra draw anywhere shifts every later result from the same generator.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

// k must lie in 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t RandomRotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

uint64_t RandomSplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint32_t seed) {
  uint64_t x = seed;
  uint64_t a = RandomSplitMix(x);
  uint64_t b = RandomSplitMix(x);
  m_state[0] = static_cast<uint32_t>(a);
  m_state[1] = static_cast<uint32_t>(a >> 32);
  m_state[2] = static_cast<uint32_t>(b);
  m_state[3] = static_cast<uint32_t>(b >> 32);
  if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) {
    m_state[0] = 1;  // the all-zero state would repeat zero forever
  }
}

uint32_t Random::NextUInt() {
  const uint32_t result = RandomRotl(m_state[1] * 5, 7) * 9;
  const uint32_t t = m_state[1] << 9;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = RandomRotl(m_state[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits map exactly onto the floats of [0, 1] with 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (max <= min) {
    return min;
  }
  // Widening before subtracting keeps max - min from overflowing int. Range(-3, 2) has span 5; a
  // raw draw of 0x80000000 scales to 2, giving -1.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for games and avoids a modulo.
  const uint64_t draw = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(draw));
}

Random& Random::Global() {
  static Random random(0);
  return random;
}

}  // namespace engine
