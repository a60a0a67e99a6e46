#pragma once

#include "engine/scene/Component.h"
#include "helper_kit/ObjectHandle.h"
#include "helper_kit/Timer.h"

namespace helperkit {

/// Removes its object after a time of unscaled (real) frame time, so it runs on while the game
/// is paused: a pooled object goes back to its pool through its handle, any other is destroyed.
class DestroyTimer : public engine::Component {
  PF_COMPONENT(DestroyTimer, engine::Component)

 public:
  /// Seconds until the object goes.
  float m_duration = 1.0f;
  /// Start counting when the component starts.
  bool m_autoStart = true;

  /// Starts the timer with `m_duration`, only when it is stopped or has elapsed (a running or
  /// paused timer is left alone).
  void StartTimer();
  /// Remembers the handle of the pooled object this component sits on.
  void CreateWithObjectHandle(const ObjectHandle& handle) { m_handle = handle; }
  /// Seconds counted so far.
  float GetTimer() const { return m_timer.TimeSpent(); }
  /// Restarts the timer with `time` seconds as its duration.
  void SetTimer(float time);
  const Timer& GetTimerState() const { return m_timer; }

  void Start() override;
  void Update() override;

 private:
  Timer m_timer;
  ObjectHandle m_handle;
};

}  // namespace helperkit
