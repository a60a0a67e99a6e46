#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// The languages of the localization tables.
enum class LocalizationLanguage : int32_t {
  English = 0,
  German = 1,
  /// Number of languages; not a language.
  Count = 2,
};
PF_ENUM(LocalizationLanguage, English, German, Count)

}  // namespace helperkit
