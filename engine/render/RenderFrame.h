#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// One camera's view as the backend needs it.
struct CameraView {
  Matrix4x4 view;        // world to eye (OpenGL convention)
  Matrix4x4 projection;  // eye to clip
  Vector3 position;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  std::shared_ptr<RenderTexture> target;  // null: the screen
  int width = 1;
  int height = 1;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float groundHeight = 0.0f;  // world y of the distant ground the sky draws (DistantGround), metres
};

/// The scene's light, ambient, fog and sky for one frame.
struct SceneLighting {
  bool hasSun = false;
  Vector3 sunDirection = Vector3(0.0f, -1.0f, 0.0f);  // the way the light travels
  Color sunColor;                                     // colour times intensity
  bool shadows = false;
  bool softShadows = false;
  float shadowStrength = 0.0f;
  Color ambientSky;
  Color ambientEquator;
  Color ambientGround;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor;
  float fogDensity = 0.0f;
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  Color skyTop;
  Color skyHorizon;
  Color skyGround;
};

/// Counters of the last frame a backend drew.
struct RenderStats {
  int drawCalls = 0;
  int meshBatches = 0;
  int instances = 0;
  int uiDrawCalls = 0;
};

}  // namespace engine
