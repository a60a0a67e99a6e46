#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// The page of the consent window; the value is also the page object's index.
enum class PrivacyPolicyState : int32_t {
  Invalid = -1,
  Welcome = 0,
  HowWeUseYourData = 1,
  DataSettingsManager = 2,
  DataSettingsWarning = 3,
};
PF_ENUM(PrivacyPolicyState, Invalid, Welcome, HowWeUseYourData, DataSettingsManager, DataSettingsWarning)

}  // namespace helperkit
