/*
 * Gives a run without a visible window something to draw with, and saves a drawn frame as a PNG.
 * Open must succeed before the backend is handed on; failures are appended to the caller's list.
 */
#include "app/OffscreenPicture.h"

#include "engine/math/Color32.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlFunctions.h"

namespace pratfall {

bool OffscreenPicture::Open(std::vector<std::string>& errors) {
  engine::SdlWindowOptions windowOptions;
  windowOptions.hidden = true;
  windowOptions.loadGl = &engine::gl::GlFunctions::Load;
  std::string error;
  window = engine::SdlWindow::Create(windowOptions, error);
  if (!window) {
    errors.push_back("cannot open a window for the screenshot: " + error);
    return false;
  }
  // Made after the window, whose options carry the loader for the GL functions.
  backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
  if (!backend->Ok()) {
    errors.push_back("cannot draw for the screenshot: " + backend->Error());
    return false;
  }
  return true;
}

bool OffscreenPicture::WriteFrame(engine::RenderSystem& renderer, const std::string& file,
                                  std::vector<std::string>& errors) {
  std::vector<engine::Color32> pixels;
  int width = 0;
  int height = 0;
  std::string error;
  // The file is written only once the pixels have been read back.
  if (!renderer.ReadPixels(nullptr, pixels, width, height) ||
      !engine::PngCodec::WriteFile(file, pixels, width, height, error)) {
    errors.push_back("cannot write the screenshot " + file + ": " + error);
    return false;
  }
  return true;
}

}  // namespace pratfall
