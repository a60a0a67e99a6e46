#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/math/Color32.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace pftest {

/// OpenGL for screenshot tests: a hidden window on SDL's offscreen driver (Mesa's software
/// rasteriser on a machine without a display, the same on a desktop), and the GL backend that
/// draws in it. Open it before the engine is made and close it after the engine is gone.
class OffscreenGl {
 public:
  /// Opens the window; false, with the reason, when no OpenGL context can be made here.
  bool Open(int width, int height, std::string& reason) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindowOptions options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    options.loadGl = &engine::gl::GlFunctions::Load;
    std::string error;
    m_window = engine::SdlWindow::Create(options, error);
    reason = "no OpenGL context can be made here: " + error;
    return m_window != nullptr;
  }
  /// Adds a render system drawing with the GL backend to `engine` and returns it, or null with
  /// the reason when the backend cannot start.
  static engine::RenderSystem* AddRenderer(engine::Engine& engine, std::string& reason) {
    auto backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
    if (!backend->Ok()) {
      reason = "the OpenGL backend cannot start: " + backend->Error();
      return nullptr;
    }
    return &engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
  }
  void Close() { m_window.reset(); }

 private:
  std::unique_ptr<engine::SdlWindow> m_window;
};

/// Reads the last frame into `pixels` (rows from the bottom) and keeps it for people to look at as
/// test-artefacts/`name` under the build folder. False when the screen cannot be read at
/// `width` x `height`.
inline bool ReadScreenArtefact(engine::RenderSystem& renderer, const std::string& name, int width, int height,
                               std::vector<engine::Color32>& pixels) {
  int w = 0;
  int h = 0;
  if (!renderer.ReadPixels(nullptr, pixels, w, h) || w != width || h != height) {
    return false;
  }
  const std::string artefact = std::string(PF_BINARY_DIR) + "/test-artefacts/" + name;
  std::filesystem::create_directories(std::filesystem::path(artefact).parent_path());
  std::string error;
  return engine::PngCodec::WriteFile(artefact, pixels, width, height, error);
}

/// The last frame (rows from the bottom), also kept as test-artefacts/`name`; a test failure and
/// no pixels when it cannot be read at `width` x `height` or kept.
inline std::vector<engine::Color32> ShootScreenArtefact(engine::RenderSystem& renderer,
                                                        const std::string& name, int width, int height) {
  std::vector<engine::Color32> pixels;
  EXPECT_TRUE(ReadScreenArtefact(renderer, name, width, height, pixels))
      << "the screen cannot be read at " << width << " x " << height << " or kept";
  return pixels;
}

}  // namespace pftest
