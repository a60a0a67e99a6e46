#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/sdl/SdlAudioDevice.h"

namespace {

// SDL's ALSA driver is the one whose library prints on its own when there is no card. Opening
// through it leaves standard error to the engine: with a card the device opens quietly, without
// one the caller gets SDL's reason and ALSA prints nothing.
TEST(SdlAudioDeviceTest, OpeningThroughAlsaPrintsNothingOfAlsasOwn) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  std::string error;
  std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Open(error);
  const bool opened = device != nullptr;
  device.reset();
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  if (!opened) {
    EXPECT_FALSE(error.empty()) << "a failed open says why";
  }
}

}  // namespace
