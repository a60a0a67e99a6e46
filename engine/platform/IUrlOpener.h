#pragma once

#include <string_view>

namespace engine {

/// Opens web addresses for the player. Implementations accept only http and https addresses
/// (see IsOpenableUrl) and never pass them through a shell.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// Opens `url`; false when it is refused or cannot be opened.
  virtual bool Open(std::string_view url) = 0;

  /// Whether `url` is an absolute http:// or https:// address of printable ASCII (no spaces,
  /// control characters or raw non-ASCII bytes) at most 4096 bytes long, naming a host and no user
  /// information ("user@host"), so it can neither smuggle options to the opener, name a local file,
  /// nor show one host while going to another.
  static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
