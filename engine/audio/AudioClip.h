#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

/// A sound: PCM samples as floats in [-1, 1], channels interleaved (1 mono or 2 stereo), at
/// `Frequency()` frames per second. Loaded from WAV files under the content folder
/// ("audio/push.wav"; 8, 16, 24 or 32-bit integer PCM or 32-bit float). Immutable once loaded.
class AudioClip final : public Asset {
 public:
  AudioClip(std::vector<float> samples, int channels, int frequency);

  /// Decodes a whole WAV file held in `bytes`; false with a short reason otherwise.
  static bool DecodeWav(std::string_view bytes, std::vector<float>& samples, int& channels, int& frequency,
                        std::string& error);

  const std::vector<float>& Samples() const { return m_samples; }
  int Channels() const { return m_channels; }
  int Frequency() const { return m_frequency; }
  /// Frames (samples per channel).
  size_t FrameCount() const { return m_samples.size() / static_cast<size_t>(m_channels); }
  /// Length in seconds.
  double Length() const { return static_cast<double>(FrameCount()) / static_cast<double>(m_frequency); }
  /// The clip's name: its file name without folder and extension ("push").
  std::string Name() const;

 private:
  std::vector<float> m_samples;
  int m_channels = 1;
  int m_frequency = 44100;
};

}  // namespace engine
