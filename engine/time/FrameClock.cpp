/*
 * Computes the headless wall clock from the frame count.
 */
#include "engine/time/FrameClock.h"

#include <cmath>

namespace engine {

FrameClock::FrameClock(double frameSeconds, int64_t utcStartTicks)
    : m_frameSeconds(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0), m_utcStartTicks(utcStartTicks) {}

// Rounding the whole elapsed time afresh keeps errors from adding up over frames.
int64_t FrameClock::UtcTicks() {
  return m_utcStartTicks + static_cast<int64_t>(std::llround(RealSeconds() * 1e7));
}

}  // namespace engine
