#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

/// Draws each frame after LateUpdate: every enabled camera (lowest depth first) with the enabled
/// renderers on layers in its culling mask, then the UI over the screen (what the UI source
/// gathers: every canvas), then the debug overlay while it shows (its toggle key flips it).
/// Gathering and batching happen here; the backend only draws. Headless runs add no render system
/// at all.
class RenderSystem final : public EngineSystem {
 public:
  /// Gathers the frame's UI into `list` (cleared first) for a screen of `width` x `height`
  /// pixels.
  using UiSource = void (*)(UiDrawList& list, int width, int height);

  explicit RenderSystem(std::unique_ptr<IRenderBackend> backend);

  /// Where every render system takes its UI from; the engine sets the canvases' builder when it
  /// starts. Null (the default): the UI drawn is empty.
  static void SetUiSource(UiSource source);

  void OnRender() override;

  IRenderBackend& Backend() { return *m_backend; }
  /// Counters of the last frame drawn.
  RenderStats LastFrameStats() const { return m_backend->LastFrameStats(); }
  /// Reads pixels from the backend (see IRenderBackend::ReadPixels).
  bool ReadPixels(const RenderTexture* target, std::vector<Color32>& pixels, int& width, int& height);

  /// The lighting the scene's settings and main directional light give now.
  static SceneLighting CurrentLighting();
  /// The view of `camera` for the backend.
  static CameraView ViewOf(const Camera& camera);
  /// Gathers what `camera` sees into `list` (cleared first).
  static void Collect(const Camera& camera, DrawList& list);

 private:
  std::unique_ptr<IRenderBackend> m_backend;
  DrawList m_drawList;
  UiDrawList m_uiList;
};

}  // namespace engine
