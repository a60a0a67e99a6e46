#include "helper_kit/BackKey.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace helperkit {

namespace {
// The frame whose press was taken; frames count from 1.
int g_backKeyTakenFrame = 0;
}  // namespace

bool BackKey::IsPressWaiting() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
         g_backKeyTakenFrame != engine::Time::FrameCount();
}

bool BackKey::TakePress() {
  if (!IsPressWaiting()) {
    return false;
  }
  g_backKeyTakenFrame = engine::Time::FrameCount();
  return true;
}

}  // namespace helperkit
