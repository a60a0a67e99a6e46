#pragma once

#include "engine/time/IClock.h"

namespace engine {

/// A clock the owner sets by hand, for tests: real time and the UTC wall clock move only when told.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(double realSeconds = 0.0, int64_t utcTicks = 0)
      : m_real(realSeconds), m_utc(utcTicks) {}
  double RealSeconds() override { return m_real; }
  int64_t UtcTicks() override { return m_utc; }

  void SetRealSeconds(double seconds) { m_real = seconds; }
  /// Moves real time and the wall clock forward together.
  void Advance(double seconds) {
    m_real += seconds;
    m_utc += static_cast<int64_t>(seconds * 1e7);
  }
  void SetUtcTicks(int64_t ticks) { m_utc = ticks; }

 private:
  double m_real;
  int64_t m_utc;
};

}  // namespace engine
