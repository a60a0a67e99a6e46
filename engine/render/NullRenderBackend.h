#pragma once

#include "engine/render/IRenderBackend.h"

namespace engine {

/// Draws nothing; counts what it was given, one draw call per batch, as a real backend would.
/// Holds no pixels, so reads fall back to the render textures' memory pictures.
class NullRenderBackend final : public IRenderBackend {
 public:
  void BeginFrame(int width, int height) override;
  void DrawWorld(const CameraView& camera, const SceneLighting& lighting, const DrawList& list) override;
  void DrawUi(const UiDrawList& list) override;
  void EndFrame() override {}
  bool ReadPixels(const RenderTexture*, std::vector<Color32>&, int&, int&) override { return false; }
  RenderStats LastFrameStats() const override { return m_stats; }

 private:
  RenderStats m_stats;
};

}  // namespace engine
