/*
 * Prints one line directly to standard error, then aborts the process.
 */
#include "engine/core/BoundState.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AbortNoEngineRunning() {
  std::fprintf(stderr, "[error] engine services used with no engine running\n");
  std::abort();
}

}  // namespace engine
