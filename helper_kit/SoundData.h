#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"

namespace helperkit {

/// One named sound of the sound table.
struct SoundData {
  PF_RECORD(SoundData)

 public:
  /// The sound's identifier, unique within its table ("push").
  std::string m_ID;
  std::shared_ptr<engine::AudioClip> m_clip;
  /// Playback volume, 0 to 1.
  float m_volume = 1.0f;
};

}  // namespace helperkit
