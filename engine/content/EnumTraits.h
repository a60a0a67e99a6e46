#pragma once

// Names of enumeration members for content and logs. Declare the names once, beside the enum,
// in the enum's own namespace:
//
//   enum class LevelState : int32_t { WaitingToStart = 0, Playing = 1, Lost = 2, Won = 3 };
//   PF_ENUM(LevelState, WaitingToStart, Playing, Lost, Won)
//
// Content then spells values by member name ("Playing"). An enum whose members are bits of a set
// is declared a flag set with PF_ENUM_FLAGS(E) after its PF_ENUM; content writes a value as an
// array of member names (["BuyWithCoins", "WatchRV"]), or as a number.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename E>
struct EnumMember {
  std::string_view name;
  E value;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
  {PfEnumMembers(e)};
};

/// The declared members of a named enum, in declaration order.
template <NamedEnum E>
std::span<const EnumMember<E>> EnumMembers() {
  return PfEnumMembers(static_cast<E*>(nullptr));
}

/// The member name of `value`, or its number as text when no member has it.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const EnumMember<E>& m : EnumMembers<E>()) {
    if (m.value == value) {
      return std::string(m.name);
    }
  }
  return std::to_string(static_cast<long long>(value));
}

/// The member called `name` (exact spelling); false when there is none.
template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
  for (const EnumMember<E>& m : EnumMembers<E>()) {
    if (m.name == name) {
      out = m.value;
      return true;
    }
  }
  return false;
}

/// A named enum declared a set of bit flags with PF_ENUM_FLAGS.
template <typename E>
concept FlagEnum = NamedEnum<E> && requires(E* e) {
  {PfEnumIsFlags(e)};
};

}  // namespace engine

/// Declares the named enum `E` a set of bit flags (in E's namespace, after its PF_ENUM).
#define PF_ENUM_FLAGS(E)                    \
  inline constexpr bool PfEnumIsFlags(E*) { \
    return true;                            \
  }

#define PF_ENUM_PARENS ()
#define PF_ENUM_EXPAND(...) PF_ENUM_EXPAND4(PF_ENUM_EXPAND4(PF_ENUM_EXPAND4(PF_ENUM_EXPAND4(__VA_ARGS__))))
#define PF_ENUM_EXPAND4(...) PF_ENUM_EXPAND3(PF_ENUM_EXPAND3(PF_ENUM_EXPAND3(PF_ENUM_EXPAND3(__VA_ARGS__))))
#define PF_ENUM_EXPAND3(...) PF_ENUM_EXPAND2(PF_ENUM_EXPAND2(PF_ENUM_EXPAND2(PF_ENUM_EXPAND2(__VA_ARGS__))))
#define PF_ENUM_EXPAND2(...) PF_ENUM_EXPAND1(PF_ENUM_EXPAND1(PF_ENUM_EXPAND1(PF_ENUM_EXPAND1(__VA_ARGS__))))
#define PF_ENUM_EXPAND1(...) __VA_ARGS__
#define PF_ENUM_FOR_EACH(E, ...) __VA_OPT__(PF_ENUM_EXPAND(PF_ENUM_FOR_EACH_HELPER(E, __VA_ARGS__)))
#define PF_ENUM_FOR_EACH_HELPER(E, m, ...) \
  ::engine::EnumMember<E>{#m, E::m}, __VA_OPT__(PF_ENUM_FOR_EACH_AGAIN PF_ENUM_PARENS(E, __VA_ARGS__))
#define PF_ENUM_FOR_EACH_AGAIN() PF_ENUM_FOR_EACH_HELPER

/// Declares the member names of enum `E` (in E's namespace, after E).
#define PF_ENUM(E, ...)                                                                   \
  inline std::span<const ::engine::EnumMember<E>> PfEnumMembers(E*) {                     \
    static const ::engine::EnumMember<E> kMembers[] = {PF_ENUM_FOR_EACH(E, __VA_ARGS__)}; \
    return kMembers;                                                                      \
  }
