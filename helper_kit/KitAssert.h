#pragma once

#include <string_view>

namespace helperkit {

/// Marks preconditions and invariants in the code. The checks document what a caller must
/// guarantee; they have no effect at run time: execution goes on whatever the condition, and
/// nothing is logged. The condition is still evaluated by the caller (as an argument), so keep
/// it free of side effects.
class KitAssert {
 public:
  KitAssert() = delete;

  /// Marks `condition` as required to hold here.
  static constexpr void Check([[maybe_unused]] bool condition) {}
  /// Marks `condition` as required to hold here; `message` says why (for the reader).
  static constexpr void Check([[maybe_unused]] bool condition, [[maybe_unused]] std::string_view message) {}
};

}  // namespace helperkit
