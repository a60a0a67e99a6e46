#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/IRenderBackend.h"

namespace engine::gl {

/// Draws frames with OpenGL 3.3 core (shaders in the GLSL ES 3.00 subset) on the context that is
/// current when it is made, and keeps it for its whole life. Every frame is drawn into an
/// offscreen picture the size of the screen with 4 samples a pixel, which EndFrame resolves into a
/// plain picture and copies to the window for `present` to show; reading the screen back reads
/// the resolved picture and therefore always gives the last whole frame. Meshes, textures
/// and render targets are uploaded on first use and again when their version moves on.
///
/// Per frame: for each camera, a shadow pass of the sun's shadow casters (one draw per batch),
/// the sky, opaque batches (one instanced draw each), then transparent batches and the
/// dynamic geometry (lines, trails, particles); then the UI, one draw per texture run and clip
/// rectangle; finally the debug overlay while it shows.
class GlRenderBackend final : public IRenderBackend {
 public:
  /// `present` shows the frame (swaps the window's buffers); null for none, and then EndFrame
  /// waits until the frame is drawn.
  explicit GlRenderBackend(std::function<void()> present);
  ~GlRenderBackend() override;

  /// Whether the shaders compiled and the backend can draw; Error() says why not.
  bool Ok() const;
  const std::string& Error() const;

  void BeginFrame(int width, int height) override;
  void DrawWorld(const CameraView& camera, const SceneLighting& lighting, const DrawList& list) override;
  void DrawUi(const UiDrawList& list) override;
  /// The debug panels with Dear ImGui over the frame (ImGui starts on first use).
  void DrawDebugOverlay(const DebugOverlayFrame& frame) override;
  void EndFrame() override;
  bool ReadPixels(const RenderTexture* target, std::vector<Color32>& pixels, int& width,
                  int& height) override;
  RenderStats LastFrameStats() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::gl
