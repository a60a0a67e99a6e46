#pragma once

#include <string>
#include <string_view>

namespace game {

/// The screens' authored caption formats ("LEVEL {0}", "/ {0}"): a format with one placeholder.
class UITextFormat {
 public:
  /// `format` with every "{0}" replaced by `value`; a format without one is returned unchanged.
  static std::string Arg0(std::string_view format, std::string_view value);
};

}  // namespace game
