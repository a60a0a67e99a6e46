#include "engine/scene/Routine.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code does not use exceptions for control flow; one escaping a routine is a bug.
  Log::Error("routine ended by an exception");
  std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) {
      m_handle.destroy();
    }
    m_handle = std::exchange(other.m_handle, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) {
    m_handle.destroy();
  }
}

}  // namespace engine
