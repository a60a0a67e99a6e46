#pragma once

#include <cstdint>

#include "engine/content/FieldCodec.h"

namespace engine {

/// Axes along and about which a rigid body may not move, as flags. Content writes one member
/// name ("FreezeRotation"), an array of them (["FreezePositionX", "FreezeRotationY"]) or the number.
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};
PF_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
        FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
/// Whether every flag of `flags` is set in `value`.
constexpr bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (value & flags) == flags;
}

/// Freeze flags: a member name, an array of member names, or a whole number.
template <>
struct FieldCodec<RigidbodyConstraints> {
  static constexpr bool kHoldsRefs = false;
  static void Read(RigidbodyConstraints& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const RigidbodyConstraints& value, WriteContext& ctx);
  static void Remap(RigidbodyConstraints&, const RemapTable&) {}
};

}  // namespace engine
