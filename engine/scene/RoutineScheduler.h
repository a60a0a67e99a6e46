#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;

/// When routines are resumed within a frame.
enum class RoutinePhase : uint8_t { AfterFixedStep, AfterUpdate, EndOfFrame };

/// Runs the routines started by components. Each routine belongs to a component and stops when
/// that component's object is destroyed or deactivated, or when it is stopped by handle.
/// Main thread only.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs `routine` at once up to its first wait, then keeps it. An empty handle when the routine
  /// finished immediately (or was empty).
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  /// Stops every routine whose owner sits on the object `objectId`.
  void StopAllOnObject(ObjectId objectId);
  void StopAll();

  /// Resumes the routines due in `phase`. `frame`, `gameTime` and `realTime` are the current
  /// frame's values (real time read from the clock).
  void Resume(RoutinePhase phase, int64_t frame, double gameTime, double realTime);

  /// Routines still running.
  size_t Count() const;
  bool IsRunning(RoutineHandle handle) const;

 private:
  struct Entry {
    uint32_t id = 0;
    ObjectId owner;
    ObjectId object;
    std::vector<Routine::Handle> stack;  // outermost first; the last one runs
    RoutineWait wait = RoutineWait::None;
    int64_t waitFrame = 0;
    double until = 0.0;
    bool stopped = false;
    bool running = false;
  };

  /// Steps a routine until it waits again or ends; returns false when it ended.
  bool Advance(Entry& entry, int64_t frame, double gameTime, double realTime);
  bool IsDue(Entry& entry, RoutinePhase phase, int64_t frame, double gameTime, double realTime);
  static void DestroyFrames(Entry& entry);
  void Compact();

  std::vector<Entry> m_entries;
  uint32_t m_nextId = 0;
  int m_depth = 0;
  int64_t m_frame = 0;
  double m_gameTime = 0.0;
  double m_realTime = 0.0;

 public:
  /// The frame, game time and real time that routines started from now on wait from.
  void SetNow(int64_t frame, double gameTime, double realTime) {
    m_frame = frame;
    m_gameTime = gameTime;
    m_realTime = realTime;
  }
};

}  // namespace engine
