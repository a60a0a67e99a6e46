#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// Waits a routine can `co_await` (see Routine).
/// Resume in the next frame, after the Update hooks.
struct NextFrame {};
/// Resume in the first later frame whose game time is at least `seconds` past now.
struct WaitForSeconds {
  float seconds;
};
/// The same on the real-time clock (unaffected by the time scale).
struct WaitForSecondsRealtime {
  float seconds;
};
/// Resume after the next physics step.
struct WaitForFixedUpdate {};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
/// Resume in the first later frame in which `condition` returns true (checked after Update).
struct WaitUntil {
  std::function<bool()> condition;
};
/// Resume in the first later frame in which `condition` returns false.
struct WaitWhile {
  std::function<bool()> condition;
};

/// What a suspended routine waits for.
enum class RoutineWait : uint8_t {
  None,
  NextFrame,
  Seconds,
  RealSeconds,
  FixedUpdate,
  EndOfFrame,
  Until,
  While,
  Child
};

/// A routine (coroutine) that runs across frames:
///
///   engine::Routine Blink() {
///     for (int i = 0; i < 3; ++i) { Toggle(); co_await engine::WaitForSeconds{0.2f}; }
///   }
///   ... StartCoroutine(Blink());
///
/// Awaiting another Routine runs it at once and resumes when it has finished. Write routines as
/// member functions (or functions taking their data by value): a routine outlives the statement
/// that started it, so captured references to locals dangle.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0.0f;
    std::function<bool()> condition;
    Handle child;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame) { return Set(RoutineWait::NextFrame); }
    std::suspend_always await_transform(WaitForSeconds w) {
      seconds = w.seconds;
      return Set(RoutineWait::Seconds);
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      seconds = w.seconds;
      return Set(RoutineWait::RealSeconds);
    }
    std::suspend_always await_transform(WaitForFixedUpdate) { return Set(RoutineWait::FixedUpdate); }
    std::suspend_always await_transform(WaitForEndOfFrame) { return Set(RoutineWait::EndOfFrame); }
    std::suspend_always await_transform(WaitUntil w) {
      condition = std::move(w.condition);
      return Set(RoutineWait::Until);
    }
    std::suspend_always await_transform(WaitWhile w) {
      condition = std::move(w.condition);
      return Set(RoutineWait::While);
    }
    std::suspend_always await_transform(Routine&& nested) {
      child = nested.Release();
      return Set(RoutineWait::Child);
    }

   private:
    std::suspend_always Set(RoutineWait w) {
      wait = w;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame over (to the scheduler); the Routine is empty afterwards.
  Handle Release() { return std::exchange(m_handle, nullptr); }
  bool IsEmpty() const { return !m_handle; }

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

/// Names a started routine so it can be stopped. 0 is no routine.
struct RoutineHandle {
  uint32_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
