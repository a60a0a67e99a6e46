#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
class RenderSystem;
}

namespace pratfall {

/// What a headless tool needs to draw one picture: a hidden window and an OpenGL backend (a display,
/// or SDL_VIDEODRIVER=offscreen). Open it before the engine is made; hand `backend` to a
/// RenderSystem; write the last drawn frame with WriteFrame.
struct OffscreenPicture {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::gl::GlRenderBackend> backend;

  /// Opens the window and the backend; false with one line in `errors` when either fails.
  bool Open(std::vector<std::string>& errors);
  /// Writes the renderer's last whole frame as a PNG; false with one line in `errors` on failure.
  static bool WriteFrame(engine::RenderSystem& renderer, const std::string& file,
                         std::vector<std::string>& errors);
};

}  // namespace pratfall
