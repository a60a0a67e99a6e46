/*
 * Reads and writes a ScreenState owned elsewhere, and hands full-screen switches over through a
 * flag in it: SetFullScreen raises the flag, TakeFullScreenRequest lowers it, so one request is
 * taken once.
 */
#include "engine/platform/Screen.h"

#include "engine/core/BoundState.h"
#include "engine/platform/ScreenState.h"

namespace engine {

namespace {
BoundState<ScreenState> g_screenState;
}  // namespace

void Screen::Bind(ScreenState* state) {
  g_screenState.Bind(state);
}

const ScreenState* Screen::TryState() {
  return g_screenState.TryGet();
}

int Screen::Width() {
  return g_screenState.Get().width;
}
int Screen::Height() {
  return g_screenState.Get().height;
}
float Screen::Dpi() {
  return g_screenState.Get().dpi;
}
Rect Screen::SafeArea() {
  return g_screenState.Get().safeArea;
}
bool Screen::IsFullScreen() {
  return g_screenState.Get().fullscreen;
}

void Screen::SetFullScreen(bool fullscreen) {
  ScreenState& state = g_screenState.Get();
  // Asking for the present value raises nothing, but on and then off before the next take leaves a
  // request for false.
  if (state.fullscreen != fullscreen) {
    state.fullscreen = fullscreen;
    state.fullscreenRequested = true;
  }
}

bool Screen::TakeFullScreenRequest(bool& fullscreen) {
  ScreenState* state = g_screenState.TryGet();
  if (state == nullptr || !state->fullscreenRequested) {
    return false;
  }
  state->fullscreenRequested = false;
  fullscreen = state->fullscreen;
  return true;
}

}  // namespace engine
