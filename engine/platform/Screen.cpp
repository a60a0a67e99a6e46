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

}  // namespace engine
