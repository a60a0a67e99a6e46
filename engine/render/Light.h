#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

/// Kinds of light. The renderer draws directional lights only (the first enabled one lights the
/// scene and casts shadows); the others are kept as data.
enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
PF_ENUM(LightType, Spot, Directional, Point)

/// Shadows of a light: none, hard-edged or softened.
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };
PF_ENUM(LightShadows, None, Hard, Soft)

/// A light. A directional light shines along its transform's +z. Main thread only.
class Light : public Component {
  PF_COMPONENT(Light, Component)

 public:
  /// The first enabled directional light (in enable order), or null.
  static Light* MainDirectional();

  LightType GetLightType() const { return m_type; }
  void SetLightType(LightType type) { m_type = type; }
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  float GetIntensity() const { return m_intensity; }
  void SetIntensity(float intensity) { m_intensity = intensity; }
  LightShadows GetShadows() const { return m_shadows; }
  void SetShadows(LightShadows shadows) { m_shadows = shadows; }
  /// How dark shadows are, 0 (no shadow) to 1 (no direct light at all).
  float GetShadowStrength() const { return m_shadowStrength; }
  void SetShadowStrength(float strength);

  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType m_type = LightType::Directional;
  Color m_color = Color(1.0f, 0.96f, 0.9f, 1.0f);
  float m_intensity = 1.0f;
  LightShadows m_shadows = LightShadows::Soft;
  float m_shadowStrength = 0.8f;
};

}  // namespace engine
