#pragma once

#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/DebugOverlayFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace engine {

/// What draws a frame: the OpenGL backend in windowed and offscreen runs, the null backend
/// elsewhere. Called by the RenderSystem on the main thread, in this order each frame:
/// BeginFrame, DrawWorld per camera (lowest depth first), DrawUi once, DrawDebugOverlay while the
/// debug overlay shows, EndFrame.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  /// A new frame for a screen of `width` x `height` pixels; the screen starts black.
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawWorld(const CameraView& camera, const SceneLighting& lighting, const DrawList& list) = 0;
  /// The UI in screen pixels (origin bottom-left), drawn over everything.
  virtual void DrawUi(const UiDrawList& list) = 0;
  /// The debug panels over everything (backends without one draw nothing and call no panel).
  virtual void DrawDebugOverlay(const DebugOverlayFrame& /*frame*/) {}
  /// Shows the frame (swaps the window's buffers).
  virtual void EndFrame() = 0;
  /// The pixels of `target` (null: the screen as last drawn), bottom row first. False when the
  /// backend holds none (the caller then falls back to memory).
  virtual bool ReadPixels(const RenderTexture* target, std::vector<Color32>& pixels, int& width,
                          int& height) = 0;
  virtual RenderStats LastFrameStats() const = 0;
};

}  // namespace engine
