#include "engine/audio/sdl/AlsaErrorHandler.h"

#include <dlfcn.h>

namespace engine {

namespace {

// The handler type from <alsa/error.h>, declared here so the build needs no ALSA headers.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaHandler handler);

void DropAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

bool Install() {
  // The library stays open for the rest of the process: the handler lives in its state, and SDL's
  // dlopen of the same name gets this very copy.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return false;
  }
  auto setHandler = reinterpret_cast<AlsaSetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  return setHandler != nullptr && setHandler(&DropAlsaMessage) == 0;
}

}  // namespace

bool AlsaErrorHandler::InstallSilent() {
  static const bool installed = Install();
  return installed;
}

}  // namespace engine
