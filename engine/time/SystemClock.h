#pragma once

#include <chrono>

#include "engine/time/IClock.h"

namespace engine {

/// The machine's clocks: a steady clock for real time and the system clock for UTC.
class SystemClock final : public IClock {
 public:
  SystemClock();
  double RealSeconds() override;
  int64_t UtcTicks() override;

 private:
  std::chrono::steady_clock::time_point m_start;
};

}  // namespace engine
