#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How a material shades its surface.
enum class MaterialShader : int32_t {
  /// Lit by the directional light and the ambient light, with shadows and fog.
  Lit = 0,
  /// Flat colour (times texture), no lighting; fog still applies.
  Unlit = 1,
  /// Like Unlit but blended by alpha, drawn after the opaque objects, farthest first.
  Transparent = 2,
  /// A sky gradient: top colour `m_color`, then horizon and ground colours (render settings).
  Skybox = 3,
};
PF_ENUM(MaterialShader, Lit, Unlit, Transparent, Skybox)

}  // namespace engine
