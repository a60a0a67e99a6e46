#pragma once

#include <memory>
#include <mutex>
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

  /// A clip over a whole WAV file whose header was checked: the samples are decoded on the first
  /// `Samples()` call (from any thread), so loading without playing costs no decoding. Returns null
  /// and sets `error` to a short reason when `bytes` is not a WAV file the clip can play.
  static std::shared_ptr<AudioClip> FromWav(std::string bytes, std::string& error);

  /// Decodes a whole WAV file held in `bytes`; false with a short reason otherwise.
  static bool DecodeWav(std::string_view bytes, std::vector<float>& samples, int& channels, int& frequency,
                        std::string& error);

  /// The samples; a clip made by `FromWav` decodes them here the first time.
  const std::vector<float>& Samples() const;
  int Channels() const { return m_channels; }
  int Frequency() const { return m_frequency; }
  /// Frames (samples per channel); known without decoding.
  size_t FrameCount() const { return m_frameCount; }
  /// Length in seconds.
  double Length() const { return static_cast<double>(FrameCount()) / static_cast<double>(m_frequency); }
  /// The clip's name: its file name without folder and extension ("push").
  std::string Name() const;

 private:
  struct WavLayout {
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool isFloat = false;
    size_t dataAt = 0;
    size_t frames = 0;
  };
  /// Checks the header of a WAV file and finds its samples; false with a short reason otherwise.
  static bool ParseWav(std::string_view bytes, WavLayout& layout, std::string& error);
  /// Turns the samples `layout` found in `bytes` into floats.
  static void DecodeSamples(std::string_view bytes, const WavLayout& layout, std::vector<float>& samples);

  // The samples are written once, under `m_decodeOnce`, and only read afterwards.
  mutable std::vector<float> m_samples;
  mutable std::once_flag m_decodeOnce;
  mutable std::string m_wav;  // the undecoded file of a `FromWav` clip, emptied once decoded
  WavLayout m_layout;
  int m_channels = 1;
  int m_frequency = 44100;
  size_t m_frameCount = 0;
};

}  // namespace engine
