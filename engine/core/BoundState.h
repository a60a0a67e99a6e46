#pragma once

namespace engine {

/// Stops the process with "engine services used with no engine running": a static accessor was
/// called with nothing bound (a programming error).
[[noreturn]] void AbortNoEngineRunning();

/// State that a higher level owns and binds into the module that reads it, for as long as it
/// runs: the engine binds its clocks into Time, its input into Input, its screen into Screen. The
/// module's static accessors read it through here, so no module reaches up to the engine.
/// Main thread only; the bound state must outlive its binding.
template <typename T>
class BoundState {
 public:
  /// Binds `state` (null: unbinds).
  void Bind(T* state) { m_state = state; }
  /// The bound state, or null.
  T* TryGet() const { return m_state; }
  /// The bound state; aborts with a message when nothing is bound.
  T& Get() const {
    if (m_state == nullptr) [[unlikely]] {
      AbortNoEngineRunning();
    }
    return *m_state;
  }

 private:
  T* m_state = nullptr;
};

}  // namespace engine
