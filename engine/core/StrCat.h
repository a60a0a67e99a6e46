#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace strcat_detail {

inline void Append(std::string& out, std::string_view s) {
  out.append(s);
}
inline void Append(std::string& out, const char* s) {
  out.append(s != nullptr ? s : "(null)");
}
inline void Append(std::string& out, const std::string& s) {
  out.append(s);
}
inline void Append(std::string& out, char c) {
  out.push_back(c);
}
inline void Append(std::string& out, bool b) {
  out.append(b ? "true" : "false");
}

template <typename T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) void Append(std::string& out,
                                                                                           T value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

template <typename T>
requires std::floating_point<T>
void Append(std::string& out, T value) {
  // Shortest text that reads back as the same value: log lines stay exact and short.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

template <typename T>
requires std::is_enum_v<T>
void Append(std::string& out, T value) {
  Append(out, static_cast<std::underlying_type_t<T>>(value));
}

template <typename T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

template <HasToString T>
void Append(std::string& out, const T& value) {
  out.append(value.ToString());
}

}  // namespace strcat_detail

/// Concatenates strings, numbers, booleans and values with a ToString() member into one string.
/// Floats print in their shortest exact form; this is for logs and diagnostics, not player-facing
/// text (use NumberFormat for that).
template <typename... Args>
std::string StrCat(const Args&... args) {
  std::string out;
  (strcat_detail::Append(out, args), ...);
  return out;
}

}  // namespace engine
