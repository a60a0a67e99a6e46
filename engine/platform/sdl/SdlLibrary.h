#pragma once

#include <SDL.h>

#include <string>

namespace engine {

/// Every SDL function the engine calls, as X(name) for `SDL_<name>`. A function used anywhere
/// in the project is added here and called through `SdlFunctions`; nothing links SDL itself.
#define PF_SDL_FUNCTIONS(X)  \
  X(InitSubSystem)           \
  X(QuitSubSystem)           \
  X(GetError)                \
  X(Delay)                   \
  X(GetPerformanceCounter)   \
  X(GetPerformanceFrequency) \
  X(GetCurrentVideoDriver)   \
  X(CreateWindow)            \
  X(DestroyWindow)           \
  X(GetWindowSize)           \
  X(SetWindowFullscreen)     \
  X(GetWindowDisplayIndex)   \
  X(GetDisplayDPI)           \
  X(GL_SetAttribute)         \
  X(GL_CreateContext)        \
  X(GL_GetProcAddress)       \
  X(GL_DeleteContext)        \
  X(GL_SetSwapInterval)      \
  X(GL_SwapWindow)           \
  X(GL_GetDrawableSize)      \
  X(PollEvent)               \
  X(OpenAudioDevice)         \
  X(CloseAudioDevice)        \
  X(LockAudioDevice)         \
  X(UnlockAudioDevice)       \
  X(PauseAudioDevice)

/// SDL's functions, each typed from SDL's own declaration: `sdl.CreateWindow(...)` calls
/// `SDL_CreateWindow`. All null until a load has resolved every one of them.
struct SdlFunctions {
#define PF_SDL_FUNCTION_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  PF_SDL_FUNCTIONS(PF_SDL_FUNCTION_POINTER)
#undef PF_SDL_FUNCTION_POINTER
};

/// SDL2 opened with dlopen on first use, so runs that never open a window or a sound card
/// (headless games, `sim`, the tools, most tests) never map SDL and the dozens of libraries it
/// needs. SDL's headers still give the types and constants.
class SdlLibrary {
 public:
  /// The library the game opens.
  static constexpr const char* kSoname = "libSDL2-2.0.so.0";

  /// The process's SDL, opened from `kSoname` (or the name given to `SetSoname`) on the first
  /// call; later calls give the same answer without trying again. Safe from any thread. Null,
  /// with "SDL2 could not be loaded: <reason>" in `error`, when the library or one of its
  /// functions is missing; SDL is then never used by this process.
  static const SdlFunctions* Load(std::string& error);

  /// Chooses the library the first `Load` opens (tests point it at a missing one). False, and
  /// nothing changes, once `Load` has run.
  static bool SetSoname(const std::string& soname);

  /// Opens `soname` and resolves every function into `functions`. On failure `functions` is left
  /// all null, `error` holds "SDL2 could not be loaded: <reason>" and the library is closed
  /// again. A library that opened is never closed: SDL keeps threads and exit handlers.
  static bool Open(const std::string& soname, SdlFunctions& functions, std::string& error);
};

}  // namespace engine
