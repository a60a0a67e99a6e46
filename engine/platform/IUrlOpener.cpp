#include "engine/platform/IUrlOpener.h"

#include <cctype>
#include <string>

namespace engine {

bool IUrlOpener::IsOpenableUrl(std::string_view url) {
  std::string lower;
  for (char c : url.substr(0, 8)) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  size_t hostStart = 0;
  if (lower.rfind("https://", 0) == 0) {
    hostStart = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else {
    return false;
  }
  if (url.size() <= hostStart || url.size() > 4096) {
    return false;
  }
  // Printable ASCII only: spaces and control characters could split or hide parts of the address,
  // and anything else belongs percent-encoded. A backslash is refused too: parsers disagree on
  // whether it ends the host.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '\\') {
      return false;
    }
  }
  // The authority runs to the first "/", "?" or "#". It must name a host, and carry no user
  // information: "https://bank.example@evil.example" goes to evil.example.
  const std::string_view authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
  if (authority.empty() || authority.front() == ':' || authority.find('@') != std::string_view::npos) {
    return false;
  }
  return true;
}

}  // namespace engine
