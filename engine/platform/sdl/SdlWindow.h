#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SdlFunctions;

/// How the game window opens.
struct SdlWindowOptions {
  std::string title = "Pratfall";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Wait for the display's refresh when showing a frame.
  bool vsync = true;
  /// Keep the window hidden (screenshot runs).
  bool hidden = false;
  /// Looks the GL entry points up once the window's context is current, through the lookup it is
  /// given (SDL's); false, with the reason, fails the window. The program passes the GL
  /// backend's loader (gl::GlFunctions::Load); without one no window opens.
  bool (*loadGl)(const std::function<void*(const char* name)>& lookUp, std::string& error) = nullptr;
};

/// The game's window with its OpenGL 3.3 core context (SDL2; SDL and GL headers stay in the
/// source; SDL itself is opened at run time through `SdlLibrary`). Resizable and high-DPI aware: sizes the
/// engine uses are the drawable's pixels. Works with SDL's offscreen video driver too
/// (`SDL_VIDEODRIVER=offscreen`), where nothing is shown. Main thread only; one at a time.
class SdlWindow {
 public:
  /// Opens SDL (on first use), the window, and makes its context current; null with a reason when
  /// any of that fails.
  static std::unique_ptr<SdlWindow> Create(const SdlWindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Shows the drawn frame, then, when the display does not pace frames (no vsync, or the
  /// offscreen driver), waits so frames come no faster than `targetFps` (0 or less: no wait).
  void Present(int targetFps);
  /// Size of the drawable in pixels (window size times the display's scale).
  void DrawableSize(int& width, int& height) const;
  /// Size in window coordinates (mouse positions come in these).
  void WindowSize(int& width, int& height) const;
  bool IsFullscreen() const { return m_fullscreen; }
  /// Switches between a window and desktop full screen.
  void SetFullscreen(bool fullscreen);
  /// Dots per inch of the window's display (96 when unknown).
  float Dpi() const;
  /// Whether the offscreen driver runs (nothing on a display; the window always has the focus).
  bool IsOffscreen() const { return m_offscreen; }
  /// The SDL window, for the input backend (an SDL_Window*).
  void* Handle() const { return m_window; }
  /// SDL's functions (loaded, for as long as the process runs), for the input backend.
  const SdlFunctions& Sdl() const { return *m_sdl; }

 private:
  SdlWindow() = default;

  const SdlFunctions* m_sdl = nullptr;
  void* m_window = nullptr;
  void* m_context = nullptr;
  bool m_fullscreen = false;
  bool m_offscreen = false;
  bool m_vsync = false;
  double m_lastPresent = 0.0;
};

}  // namespace engine
