#pragma once

#include <optional>
#include <string>
#include <utility>

#include "helper_kit/save/NrbfError.h"

namespace helperkit {

/// A value or the error that prevented it; the save code returns these instead of throwing.
template <typename T>
class NrbfResult {
 public:
  static NrbfResult Success(T value) {
    NrbfResult result;
    result.m_value.emplace(std::move(value));
    return result;
  }
  static NrbfResult Failure(NrbfError error) {
    NrbfResult result;
    result.m_error = std::move(error);
    return result;
  }
  static NrbfResult Failure(std::string message, std::size_t offset = NrbfError::kNoOffset) {
    return Failure(NrbfError{std::move(message), offset});
  }

  bool Ok() const { return m_value.has_value(); }
  explicit operator bool() const { return Ok(); }
  /// The value; only when Ok().
  const T& Value() const& { return *m_value; }
  T& Value() & { return *m_value; }
  T&& Value() && { return std::move(*m_value); }
  /// The error; meaningful only when !Ok().
  const NrbfError& Error() const { return m_error; }

 private:
  NrbfResult() = default;
  std::optional<T> m_value;
  NrbfError m_error;
};

}  // namespace helperkit
