#pragma once

#include <string>

#include "engine/content/Reflect.h"

namespace helperkit {

/// One entry of a localization table: a text key and its translated text.
struct LocalizedString {
  PF_RECORD(LocalizedString)

 public:
  std::string key;
  /// The translated text.
  std::string value;
};

}  // namespace helperkit
