#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as a 32-bit mask: bit i stands for layer i. Authored in content as an array
/// of layer names (or a plain number).
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int32_t bits) : value(bits) {}

  /// Whether bit `layer` (taken modulo 32) is set.
  constexpr bool Contains(int layer) const { return (static_cast<uint32_t>(value) >> (layer & 31)) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;

  /// Layer index of a name in the current project, or -1 when unknown.
  static int NameToLayer(std::string_view name);
  /// Name of a layer in the current project, or "" when unnamed.
  static std::string LayerToName(int layer);
  /// Mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// Every layer.
  static constexpr LayerMask All() { return LayerMask(-1); }
};

}  // namespace engine
