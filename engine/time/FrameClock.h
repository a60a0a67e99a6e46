#pragma once

#include "engine/time/IClock.h"

namespace engine {

/// A clock driven by the frame counter for headless runs: frame n (counting from 1) reads
/// n x frameSeconds of real time, and the wall clock is the start time plus that. Every clock of
/// a headless run therefore depends only on the frame number, never on the machine's speed.
class FrameClock final : public IClock {
 public:
  /// `frameSeconds` above 0 (1/60 by default); `utcStartTicks` is the wall clock at frame 0.
  FrameClock(double frameSeconds, int64_t utcStartTicks);
  double RealSeconds() override { return static_cast<double>(m_frames) * m_frameSeconds; }
  int64_t UtcTicks() override;
  void OnFrameStart() override { ++m_frames; }
  double FrameSeconds() const { return m_frameSeconds; }

 private:
  double m_frameSeconds;
  int64_t m_utcStartTicks;
  int64_t m_frames = 0;
};

}  // namespace engine
