/*
 * Measures elapsed time on the steady clock, which wall clock adjustments don't affect, and takes
 * UTC from the system clock.
 */
#include "engine/time/SystemClock.h"

namespace engine {

namespace {
constexpr int64_t kSystemClockUnixEpochTicks = 621355968000000000LL;
}

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

int64_t SystemClock::UtcTicks() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
  // system_clock counts from 1970, so the offset moves the origin to year 1.
  return kSystemClockUnixEpochTicks + ticks.count();
}

}  // namespace engine
