#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace helperkit {

/// Saves what the screen shows as a PNG when F12 (or F9) goes down: into the folder
/// "screenshots" of the data folder (made when missing), named "pratfall-YYYYMMDD-HHMMSS.png"
/// after the UTC time, with "-2", "-3", ... when that name is taken, so no earlier picture is
/// ever replaced. The path is written to the log ("screenshot saved: <path>"); a run without a
/// window has no picture and says so. Reads the last whole frame after all frame updates.
/// Main thread only.
class CaptureCamera : public engine::Component {
  PF_COMPONENT(CaptureCamera, engine::Component)

 public:
  /// Pictures saved in this run.
  int FileCounter = 0;

  /// The file a picture taken at `utcTicks` (100 ns ticks since year 1) would get in `folder`:
  /// the first free name of the pattern above.
  static std::string UniqueName(const std::string& folder, int64_t utcTicks);
  /// Saves the last frame now; the path written, or "" (the reason logged).
  std::string Capture();

  void LateUpdate() override;
};

}  // namespace helperkit
