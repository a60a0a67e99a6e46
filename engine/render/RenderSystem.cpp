/*
 * Turns the scene's current state into one backend frame. Lighting is read once and shared by all
 * cameras; each camera then refills the same draw list and hands it to the backend before the next
 * one starts. The UI follows from a process-wide callback, and the debug overlay comes last, all
 * between BeginFrame and EndFrame. The static helpers keep no state of their own, so a view, a
 * draw list or the lighting can also be had outside a frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/DistantGround.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {
RenderSystem::UiSource g_renderUiSource = nullptr;
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : m_backend(std::move(backend)) {}

void RenderSystem::SetUiSource(UiSource source) {
  g_renderUiSource = source;
}

SceneLighting RenderSystem::CurrentLighting() {
  SceneLighting lighting;
  // Without a main directional light the sun fields keep their defaults: no sun and no shadows.
  // Ambient, fog and sky are filled in either way.
  if (const Light* sun = Light::MainDirectional()) {
    lighting.hasSun = true;
    lighting.sunDirection = sun->GetTransform().Forward();
    lighting.sunColor = sun->GetColor() * sun->GetIntensity();
    lighting.shadows = sun->GetShadows() != LightShadows::None && sun->GetShadowStrength() > 0.0f;
    lighting.softShadows = sun->GetShadows() == LightShadows::Soft;
    lighting.shadowStrength = sun->GetShadowStrength();
  }
  RenderSettings::EffectiveAmbient(lighting.ambientSky, lighting.ambientEquator, lighting.ambientGround);
  lighting.fog = RenderSettings::GetFog();
  lighting.fogMode = RenderSettings::GetFogMode();
  lighting.fogColor = RenderSettings::GetFogColor();
  lighting.fogDensity = RenderSettings::GetFogDensity();
  lighting.fogStart = RenderSettings::GetFogStartDistance();
  lighting.fogEnd = RenderSettings::GetFogEndDistance();
  const Material& sky = RenderSettings::EffectiveSkybox();
  lighting.skyTop = sky.GetColor();
  lighting.skyHorizon = sky.GetSkyHorizonColor();
  lighting.skyGround = sky.GetSkyGroundColor();
  return lighting;
}

// Leaves `groundHeight` at its default of 0, because that value depends on the collected draws;
// OnRender fills it in afterwards.
CameraView RenderSystem::ViewOf(const Camera& camera) {
  CameraView view;
  view.view = camera.GetWorldToCameraMatrix();
  view.projection = camera.GetProjectionMatrix();
  view.position = camera.GetTransform().GetPosition();
  view.clearFlags = camera.GetClearFlags();
  view.background = camera.GetBackgroundColor();
  view.target = camera.GetTargetTexture();
  view.width = camera.PixelWidth();
  view.height = camera.PixelHeight();
  view.nearClip = camera.GetNearClipPlane();
  view.farClip = camera.GetFarClipPlane();
  return view;
}

void RenderSystem::Collect(const Camera& camera, DrawList& list) {
  list.Clear();
  const LayerMask mask = camera.GetCullingMask();
  // EnabledRenderers returns a copy, so a renderer that is enabled or disabled during CollectDraws
  // does not disturb this loop; the check inside skips one switched off meanwhile.
  for (Renderer* renderer : Renderer::EnabledRenderers()) {
    if (renderer->IsActiveAndEnabled() && mask.Contains(renderer->GetGameObject().GetLayer())) {
      renderer->CollectDraws(list, camera);
    }
  }
}

void RenderSystem::OnRender() {
  const int width = Screen::Width();
  const int height = Screen::Height();
  m_backend->BeginFrame(width, height);
  const SceneLighting lighting = CurrentLighting();
  for (Camera* camera : Camera::AllCameras()) {
    // The list is cleared and refilled for each camera, so the backend cannot rely on its contents
    // once DrawWorld has returned.
    Collect(*camera, m_drawList);
    CameraView view = ViewOf(*camera);
    view.groundHeight = DistantGround::Height(m_drawList, view.position.y);
    m_backend->DrawWorld(view, lighting, m_drawList);
  }
  if (g_renderUiSource != nullptr) {
    g_renderUiSource(m_uiList, width, height);
  } else {
    // The list outlives the frame, so without this clear the UI gathered by a source that has
    // since been removed would be drawn again.
    m_uiList.Clear();
    m_uiList.width = width;
    m_uiList.height = height;
  }
  m_backend->DrawUi(m_uiList);
  const InputState& input = Input::State();
  // Toggled before the visibility test, so the key press shows or hides the overlay in this same
  // frame.
  if (input.GetKeyDown(DebugOverlay::GetToggleKey())) {
    DebugOverlay::SetVisible(!DebugOverlay::IsVisible());
  }
  if (DebugOverlay::IsVisible()) {
    DebugOverlayFrame overlay;
    overlay.width = width;
    overlay.height = height;
    overlay.deltaTime = Time::State().unscaledDeltaTime;
    overlay.input = &input;
    overlay.panels = DebugOverlay::LivePanels();
    if (!overlay.panels.empty()) {
      m_backend->DrawDebugOverlay(overlay);
    }
  } else {
    // Withdraws any claim on the pointer left from when the overlay was showing.
    DebugOverlay::SetWantsPointer(false);
  }
  m_backend->EndFrame();
}

bool RenderSystem::ReadPixels(const RenderTexture* target, std::vector<Color32>& pixels, int& width,
                              int& height) {
  return m_backend->ReadPixels(target, pixels, width, height);
}

}  // namespace engine
