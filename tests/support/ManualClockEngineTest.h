#pragma once

#include <memory>

#include "engine/time/ManualClock.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// An EngineTest whose clock source is set by hand: real time (and so every frame clock, and the
/// live real-time reading) moves only when the test says.
class ManualClockEngineTest : public EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    m_clock = std::make_shared<engine::ManualClock>();
    config.clock = m_clock;
  }
  /// Moves real time on by `seconds` and runs one frame.
  void Frame(double seconds) {
    m_clock->Advance(seconds);
    GetEngine().RunFrame();
  }
  engine::ManualClock& Clock() { return *m_clock; }

 private:
  std::shared_ptr<engine::ManualClock> m_clock;
};

}  // namespace pftest
