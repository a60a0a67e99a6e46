#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace engine {

/// Headless runs: logs the address ("open url: ...") instead of opening it.
class LoggingUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override {
    if (!IsOpenableUrl(url)) {
      Log::Warning("OpenURL: refused an address that is not a plain http or https address");
      return false;
    }
    Log::Info("open url: " + std::string(url));
    return true;
  }
};

}  // namespace engine
