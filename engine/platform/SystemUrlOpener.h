#pragma once

#include <string>

#include "engine/platform/IUrlOpener.h"

namespace engine {

/// Hands addresses to the desktop's opener (xdg-open) as the single argument of a spawned
/// process, without a shell. Refused addresses are logged as warnings.
///
/// Open never waits for the opener: xdg-open may stay until the browser it starts is closed, and
/// the game must not freeze meanwhile. A detached thread waits for each opener process, so none is
/// left behind as a zombie, whenever it ends.
class SystemUrlOpener final : public IUrlOpener {
 public:
  /// `program` is the opener run with the address (looked up along PATH without a "/").
  explicit SystemUrlOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}

  /// True once the opener runs with the address (whether the desktop then shows it is the
  /// opener's business); false, with a warning, for a refused address or an opener that cannot be
  /// started.
  bool Open(std::string_view url) override;

 private:
  std::string m_program;
};

}  // namespace engine
