#pragma once

#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "helper_kit/SoundData.h"

namespace helperkit {

/// The authored list of the game's sounds (`content/audio/sound_table.json`).
class SoundTable : public engine::DataAsset {
  PF_DATA_ASSET(SoundTable, engine::DataAsset)

 public:
  /// The first record whose identifier equals `id` (compared as strings), or null.
  const SoundData* GetById(std::string_view id) const;

  std::vector<SoundData> m_dataArray;
};

}  // namespace helperkit
