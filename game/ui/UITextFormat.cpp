/*
 * Fills a caption format by copying it piece by piece and putting the value in each placeholder's
 * place.
 */
#include "game/ui/UITextFormat.h"

namespace game {

std::string UITextFormat::Arg0(std::string_view format, std::string_view value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  std::string out;
  out.reserve(format.size() + value.size());
  size_t start = 0;
  while (start <= format.size()) {
    const size_t at = format.find(kPlaceholder, start);
    if (at == std::string_view::npos) {
      out.append(format.substr(start));
      break;
    }
    out.append(format.substr(start, at - start));
    out.append(value);
    // Continues behind the placeholder in the format, so a "{0}" inside the value is not expanded.
    start = at + kPlaceholder.size();
  }
  return out;
}

}  // namespace game
