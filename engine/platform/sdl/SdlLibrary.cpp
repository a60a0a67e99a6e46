#include "engine/platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

/// The process's one attempt at opening SDL and what came of it.
struct SdlLibraryState {
  std::mutex mutex;
  std::string soname = SdlLibrary::kSoname;
  bool tried = false;
  bool loaded = false;
  std::string error;
  SdlFunctions functions;
};

SdlLibraryState& SdlLibraryProcessState() {
  // Made on first use, so a load from another file's static initialiser still finds it.
  static SdlLibraryState state;
  return state;
}

std::string SdlLibraryFailure(const char* reason) {
  return std::string("SDL2 could not be loaded: ") + (reason != nullptr ? reason : "unknown reason");
}

}  // namespace

bool SdlLibrary::Open(const std::string& soname, SdlFunctions& functions, std::string& error) {
  functions = SdlFunctions();
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = SdlLibraryFailure(dlerror());
    return false;
  }
  SdlFunctions resolved;
  const char* missing = nullptr;
  // dlerror() is cleared before each lookup so a stale message is never reported.
#define PF_SDL_RESOLVE(name)                                             \
  if (missing == nullptr) {                                              \
    dlerror();                                                           \
    void* symbol = dlsym(handle, "SDL_" #name);                          \
    if (symbol == nullptr) {                                             \
      missing = dlerror();                                               \
      if (missing == nullptr) {                                          \
        missing = "SDL_" #name " is missing";                            \
      }                                                                  \
    } else {                                                             \
      resolved.name = reinterpret_cast<decltype(resolved.name)>(symbol); \
    }                                                                    \
  }
  PF_SDL_FUNCTIONS(PF_SDL_RESOLVE)
#undef PF_SDL_RESOLVE
  if (missing != nullptr) {
    error = SdlLibraryFailure(missing);
    // Nothing from the library ran yet, so it can go again.
    dlclose(handle);
    return false;
  }
  functions = resolved;
  return true;
}

const SdlFunctions* SdlLibrary::Load(std::string& error) {
  SdlLibraryState& state = SdlLibraryProcessState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.tried) {
    state.tried = true;
    state.loaded = Open(state.soname, state.functions, state.error);
  }
  if (!state.loaded) {
    error = state.error;
    return nullptr;
  }
  return &state.functions;
}

bool SdlLibrary::SetSoname(const std::string& soname) {
  SdlLibraryState& state = SdlLibraryProcessState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.tried) {
    return false;
  }
  state.soname = soname;
  return true;
}

}  // namespace engine
