/*
 * Keeps the sky, ambient and fog settings in one function-local static that every getter and
 * setter goes through. Most values are stored as given; ambient intensity and fog density are
 * clamped at zero. Two methods derive results instead of returning fields: EffectiveSkybox falls
 * back to a built-in sky, and EffectiveAmbient turns the mode, colours and intensity into the
 * three colours used for lighting.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {

// The initialisers here are the defaults themselves: ResetToDefaults assigns a fresh instance, so
// a new field is reset without further code. A null `skybox` means the built-in sky.
struct RenderSettingsState {
  std::shared_ptr<Material> skybox;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);
  Color ambientSky = Color(0.55f, 0.62f, 0.75f, 1.0f);
  Color ambientEquator = Color(0.45f, 0.47f, 0.5f, 1.0f);
  Color ambientGround = Color(0.3f, 0.28f, 0.26f, 1.0f);
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor = Color(0.78f, 0.85f, 0.92f, 1.0f);
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
};

// Built on first call, so code that runs during static initialisation can use the settings too.
RenderSettingsState& RenderSettingsData() {
  static RenderSettingsState state;
  return state;
}

// Made once, on first need, and kept outside the state, so a reset neither rebuilds nor drops it.
// Its colours also feed the ambient light while the mode is Skybox and no sky is set.
const std::shared_ptr<Material>& RenderSettingsDefaultSky() {
  static const std::shared_ptr<Material> sky = [] {
    auto m = std::make_shared<Material>();
    m->SetName("Default-Skybox");
    m->SetShader(MaterialShader::Skybox);
    m->SetSkyColors(Color(0.32f, 0.56f, 0.88f, 1.0f), Color(0.82f, 0.9f, 0.97f, 1.0f),
                    Color(0.42f, 0.42f, 0.44f, 1.0f));
    return m;
  }();
  return sky;
}

}  // namespace

void RenderSettings::ResetToDefaults() {
  RenderSettingsData() = RenderSettingsState();
}

std::shared_ptr<Material> RenderSettings::GetSkybox() {
  return RenderSettingsData().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
  RenderSettingsData().skybox = std::move(material);
}
// The result refers to a material the state or the default sky holds. Don't keep it across
// SetSkybox or ResetToDefaults, which can release that material.
const Material& RenderSettings::EffectiveSkybox() {
  const auto& sky = RenderSettingsData().skybox;
  return sky ? *sky : *RenderSettingsDefaultSky();
}
AmbientMode RenderSettings::GetAmbientMode() {
  return RenderSettingsData().ambientMode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
  RenderSettingsData().ambientMode = mode;
}
Color RenderSettings::GetAmbientLight() {
  return RenderSettingsData().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& color) {
  RenderSettingsData().ambientLight = color;
}
Color RenderSettings::GetAmbientSkyColor() {
  return RenderSettingsData().ambientSky;
}
void RenderSettings::SetAmbientSkyColor(const Color& color) {
  RenderSettingsData().ambientSky = color;
}
Color RenderSettings::GetAmbientEquatorColor() {
  return RenderSettingsData().ambientEquator;
}
void RenderSettings::SetAmbientEquatorColor(const Color& color) {
  RenderSettingsData().ambientEquator = color;
}
Color RenderSettings::GetAmbientGroundColor() {
  return RenderSettingsData().ambientGround;
}
void RenderSettings::SetAmbientGroundColor(const Color& color) {
  RenderSettingsData().ambientGround = color;
}
float RenderSettings::GetAmbientIntensity() {
  return RenderSettingsData().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
  // A negative intensity becomes 0, which makes all three effective ambient colours black.
  RenderSettingsData().ambientIntensity = std::max(0.0f, intensity);
}
bool RenderSettings::GetFog() {
  return RenderSettingsData().fog;
}
void RenderSettings::SetFog(bool enabled) {
  RenderSettingsData().fog = enabled;
}
Color RenderSettings::GetFogColor() {
  return RenderSettingsData().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
  RenderSettingsData().fogColor = color;
}
FogMode RenderSettings::GetFogMode() {
  return RenderSettingsData().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
  RenderSettingsData().fogMode = mode;
}
float RenderSettings::GetFogDensity() {
  return RenderSettingsData().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
  RenderSettingsData().fogDensity = std::max(0.0f, density);
}
float RenderSettings::GetFogStartDistance() {
  return RenderSettingsData().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
  RenderSettingsData().fogStart = distance;
}
float RenderSettings::GetFogEndDistance() {
  return RenderSettingsData().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
  RenderSettingsData().fogEnd = distance;
}

// Picks the three colours by mode, then scales them by intensity. The outputs are overwritten in
// every case, as an unknown mode falls into the Skybox branch.
void RenderSettings::EffectiveAmbient(Color& sky, Color& equator, Color& ground) {
  const RenderSettingsState& s = RenderSettingsData();
  switch (s.ambientMode) {
    case AmbientMode::Flat:
      sky = equator = ground = s.ambientLight;
      break;
    case AmbientMode::Trilight:
      sky = s.ambientSky;
      equator = s.ambientEquator;
      ground = s.ambientGround;
      break;
    case AmbientMode::Skybox:
    default: {
      // The sky lights from its own colours, softened so lit faces still read against shade.
      const Material& m = EffectiveSkybox();
      // The sky colour is the midpoint of the material's colour and its horizon, dimmed: reds of
      // 0.32 and 0.82 give 0.57, then 0.57 * 0.55 = 0.3135.
      sky = Color::Lerp(m.GetColor(), m.GetSkyHorizonColor(), 0.5f) * 0.55f;
      equator = m.GetSkyHorizonColor() * 0.4f;
      ground = m.GetSkyGroundColor() * 0.4f;
      break;
    }
  }
  const float k = s.ambientIntensity;
  // Intensity scales only red, green and blue; alpha is set to 1 whatever the branch above left
  // there.
  sky = Color(sky.r * k, sky.g * k, sky.b * k, 1.0f);
  equator = Color(equator.r * k, equator.g * k, equator.b * k, 1.0f);
  ground = Color(ground.r * k, ground.g * k, ground.b * k, 1.0f);
}

}  // namespace engine
