/*
 * Create builds the window in layers: SDL's functions, the video subsystem, the window, the GL
 * context, then the GL entry points. A failure at any layer releases those already made, and the
 * SdlWindow object exists only once all have succeeded, so its methods and destructor use the
 * handles without checking them. Present then shows frames and sleeps between them when the
 * display does not set the pace.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/sdl/SdlLibrary.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowOptions& options, std::string& error) {
  const SdlFunctions* loaded = SdlLibrary::Load(error);
  if (loaded == nullptr) {
    return nullptr;
  }
  const SdlFunctions& sdl = *loaded;
  // SDL counts subsystem starts, so each failure path after this one, and the destructor, pairs it
  // with one QuitSubSystem.
  if (sdl.InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + sdl.GetError();
    return nullptr;
  }
  // These attributes shape the window and context made afterwards, so they have to be set before
  // CreateWindow.
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) {
    flags |= SDL_WINDOW_HIDDEN;
  }
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = sdl.CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + sdl.GetError();
    sdl.QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = sdl.GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("cannot make an OpenGL 3.3 context: ") + sdl.GetError();
    sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The new context is current: its driver's entry points are looked up now, so a missing one
  // fails here with its name rather than as a null call in the middle of a frame.
  std::string missing = "no loader for its functions was given";
  // The preset text is what gets reported when no loader was given; a loader that fails puts its
  // own reason there.
  if (options.loadGl == nullptr || !options.loadGl(sdl.GL_GetProcAddress, missing)) {
    error = "cannot make an OpenGL 3.3 context: " + missing;
    sdl.GL_DeleteContext(context);
    sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow());
  result->m_sdl = loaded;
  result->m_window = window;
  result->m_context = context;
  result->m_fullscreen = options.fullscreen;
  const char* driver = sdl.GetCurrentVideoDriver();
  result->m_offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
  // True only if SDL accepted the swap interval. When the driver refuses it, this stays false and
  // Present falls back to pacing by sleeping.
  result->m_vsync = options.vsync && !result->m_offscreen && sdl.GL_SetSwapInterval(1) == 0;
  if (!options.vsync || result->m_offscreen) {
    sdl.GL_SetSwapInterval(0);
  }
  result->m_lastPresent =
      static_cast<double>(sdl.GetPerformanceCounter()) / static_cast<double>(sdl.GetPerformanceFrequency());
  return result;
}

SdlWindow::~SdlWindow() {
  // Released in reverse order of creation: the context belongs to the window, and the window to
  // the video subsystem.
  m_sdl->GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  m_sdl->DestroyWindow(static_cast<SDL_Window*>(m_window));
  m_sdl->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present(int targetFps) {
  m_sdl->GL_SwapWindow(static_cast<SDL_Window*>(m_window));
  const double frequency = static_cast<double>(m_sdl->GetPerformanceFrequency());
  double now = static_cast<double>(m_sdl->GetPerformanceCounter()) / frequency;
  if (!m_vsync && targetFps > 0) {
    // At 60 fps a frame is due 16.67 ms after the last one; if 10 ms have passed, the remaining
    // 6.67 is cut to a 6 ms delay.
    const double due = m_lastPresent + 1.0 / static_cast<double>(targetFps);
    if (now < due) {
      m_sdl->Delay(static_cast<Uint32>((due - now) * 1000.0));
      // The clock is read again so that the next frame is measured from after the sleep. A late
      // frame also restarts the count, so lost time is not made up by a burst.
      now = static_cast<double>(m_sdl->GetPerformanceCounter()) / frequency;
    }
  }
  m_lastPresent = now;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  m_sdl->GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  m_sdl->GetWindowSize(static_cast<SDL_Window*>(m_window), &width, &height);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  // The stored flag follows only a successful switch, so IsFullscreen keeps the old answer when
  // SDL refuses.
  if (m_sdl->SetWindowFullscreen(static_cast<SDL_Window*>(m_window),
                                 fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    m_fullscreen = fullscreen;
  }
}

float SdlWindow::Dpi() const {
  float ddpi = 0.0f;
  const int display = m_sdl->GetWindowDisplayIndex(static_cast<SDL_Window*>(m_window));
  if (display >= 0 && m_sdl->GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    return ddpi;
  }
  return 96.0f;
}

}  // namespace engine
