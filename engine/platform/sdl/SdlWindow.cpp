#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) {
    flags |= SDL_WINDOW_HIDDEN;
  }
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow());
  result->m_window = window;
  result->m_context = context;
  result->m_fullscreen = options.fullscreen;
  const char* driver = SDL_GetCurrentVideoDriver();
  result->m_offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
  result->m_vsync = options.vsync && !result->m_offscreen && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync || result->m_offscreen) {
    SDL_GL_SetSwapInterval(0);
  }
  result->m_lastPresent =
      static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  return result;
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present(int targetFps) {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  if (!m_vsync && targetFps > 0) {
    const double due = m_lastPresent + 1.0 / static_cast<double>(targetFps);
    if (now < due) {
      SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
      now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    }
  }
  m_lastPresent = now;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &width, &height);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(m_window),
                              fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    m_fullscreen = fullscreen;
  }
}

float SdlWindow::Dpi() const {
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(m_window));
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    return ddpi;
  }
  return 96.0f;
}

}  // namespace engine
