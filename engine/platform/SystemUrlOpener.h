#pragma once

#include "engine/platform/IUrlOpener.h"

namespace engine {

/// Hands addresses to the desktop's opener (xdg-open) as the single argument of a spawned
/// process, without a shell. Refused addresses are logged as warnings.
class SystemUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace engine
