#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "helper_kit/LocalizedString.h"

namespace helperkit {

/// The authored table of one language ({"type": "LocalizationData", "localizedStrings": [...]}).
/// Keys should be unique within one table; a repeated key is skipped when the table is loaded.
class LocalizationData : public engine::DataAsset {
  PF_DATA_ASSET(LocalizationData, engine::DataAsset)

 public:
  std::vector<LocalizedString> localizedStrings;
};

}  // namespace helperkit
