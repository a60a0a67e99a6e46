/*
 * Turns a key press into a PNG on disk. LateUpdate polls the keys and calls Capture, which reads
 * the pixels, makes the folder, asks UniqueName for a free path and writes the file. Each step
 * that fails logs a warning and returns an empty path, leaving the counter as it was.
 */
#include "helper_kit/effects/CaptureCamera.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(CaptureCamera) {}

// The stamp counts whole seconds, so a second picture within the same second needs the number
// suffix. For example, 621355968000000000 ticks are 62135596800 s, which leaves 0 and gives
// "19700101-000000".
std::string CaptureCamera::UniqueName(const std::string& folder, int64_t utcTicks) {
  // Ticks of 100 ns since 0001-01-01; the Unix epoch is 62135596800 s later.
  const auto seconds = static_cast<std::time_t>(utcTicks / 10000000 - 62135596800LL);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &utc);
  const std::filesystem::path base = std::filesystem::path(folder) / (std::string("pratfall-") + stamp);
  std::string candidate = base.string() + ".png";
  std::error_code error;
  // The plain name counts as the first, so suffixes begin at 2. With the error-code overload a
  // failed check reads as "not there" and ends the loop instead of throwing.
  for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
    candidate = base.string() + "-" + std::to_string(n) + ".png";
  }
  return candidate;
}

std::string CaptureCamera::Capture() {
  engine::Log::Info("Capture");
  engine::RenderSystem* renderer = engine::SystemRegistry::FindRunning<engine::RenderSystem>();
  std::vector<engine::Color32> pixels;
  int width = 0;
  int height = 0;
  if (renderer == nullptr || !renderer->ReadPixels(nullptr, pixels, width, height) || pixels.empty()) {
    engine::Log::Warning("no screenshot: nothing is drawn in this run");
    return "";
  }
  const std::filesystem::path folder =
      std::filesystem::path(engine::Application::PersistentDataPath()) / "screenshots";
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // The error code is tested because the return value is also false when the folder already
  // exists.
  if (made) {
    engine::Log::Warning("no screenshot: cannot make " + folder.string() + ": " + made.message());
    return "";
  }
  const std::string path = UniqueName(folder.string(), engine::Time::UtcNowTicks());
  std::string error;
  if (!engine::PngCodec::WriteFile(path, pixels, width, height, error)) {
    engine::Log::Warning("no screenshot: cannot write " + path + ": " + error);
    return "";
  }
  ++FileCounter;
  engine::Log::Info("screenshot saved: " + path);
  return path;
}

void CaptureCamera::LateUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F12) || engine::Input::GetKeyDown(engine::KeyCode::F9)) {
    Capture();
  }
}

}  // namespace helperkit
