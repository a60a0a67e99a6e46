#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/Material.h"

namespace engine {

/// The scene's lighting environment: sky, ambient light and fog. One process-wide state that
/// level content sets when a level starts; a new engine starts from the defaults (a light blue
/// sky gradient, sky ambient, no fog). Main thread only.
class RenderSettings {
 public:
  RenderSettings() = delete;

  /// Back to the defaults (each engine does this when it is made).
  static void ResetToDefaults();

  /// The sky drawn behind everything by cameras that clear to the sky; null: the default sky.
  static std::shared_ptr<Material> GetSkybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  /// The sky material in use (the default one when none is set): never null.
  static const Material& EffectiveSkybox();

  static AmbientMode GetAmbientMode();
  static void SetAmbientMode(AmbientMode mode);
  /// Flat ambient colour (also the sky colour of the Trilight gradient).
  static Color GetAmbientLight();
  static void SetAmbientLight(const Color& color);
  static Color GetAmbientSkyColor();
  static void SetAmbientSkyColor(const Color& color);
  static Color GetAmbientEquatorColor();
  static void SetAmbientEquatorColor(const Color& color);
  static Color GetAmbientGroundColor();
  static void SetAmbientGroundColor(const Color& color);
  static float GetAmbientIntensity();
  static void SetAmbientIntensity(float intensity);

  static bool GetFog();
  static void SetFog(bool enabled);
  static Color GetFogColor();
  static void SetFogColor(const Color& color);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  /// Density of the exponential modes.
  static float GetFogDensity();
  static void SetFogDensity(float density);
  /// Distances (metres from the camera) of the linear mode.
  static float GetFogStartDistance();
  static void SetFogStartDistance(float distance);
  static float GetFogEndDistance();
  static void SetFogEndDistance(float distance);

  /// The three ambient colours the renderer uses (sky, equator, ground), after the mode and
  /// intensity: Flat gives the flat colour thrice.
  static void EffectiveAmbient(Color& sky, Color& equator, Color& ground);
};

}  // namespace engine
