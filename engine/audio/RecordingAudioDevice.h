#pragma once

#include <memory>
#include <vector>

#include "engine/audio/NullAudioDevice.h"

namespace engine {

/// A null device that keeps every voice event, for tests. The list is shared, so a test keeps
/// reading it after handing the device to the engine.
class RecordingAudioDevice final : public NullAudioDevice {
 public:
  RecordingAudioDevice() : m_events(std::make_shared<std::vector<AudioVoiceEvent>>()) {}

  void OnVoiceEvent(const AudioVoiceEvent& event) override { m_events->push_back(event); }
  const std::shared_ptr<std::vector<AudioVoiceEvent>>& Events() const { return m_events; }

 private:
  std::shared_ptr<std::vector<AudioVoiceEvent>> m_events;
};

}  // namespace engine
