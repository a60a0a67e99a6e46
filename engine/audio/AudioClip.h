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
  /// The same for the WAV file at `path`, of which only the header is read now: the rest is read
  /// and decoded on the first `Samples()` call, so loading without playing reads no samples. A
  /// file that no longer has the header it was loaded with by then plays as silence (a warning
  /// says so). Null with a short reason in `error` when the file cannot be read or played.
  static std::shared_ptr<AudioClip> FromWavFile(std::string path, std::string& error);
  /// A clip over the WAV file at `path` that reads nothing now: its header is read the first
  /// time anything asks about the clip (from any thread), its samples on the first `Samples()`.
  /// A file that cannot be played by then gives a silent clip of no length, with a warning. For
  /// runs that name many sounds and play few (the simulator).
  static std::shared_ptr<AudioClip> FromWavFileOnDemand(std::string path);

  /// Decodes a whole WAV file held in `bytes`; false with a short reason otherwise.
  static bool DecodeWav(std::string_view bytes, std::vector<float>& samples, int& channels, int& frequency,
                        std::string& error);

  /// The samples; a clip made by `FromWav` decodes them here the first time.
  const std::vector<float>& Samples() const;
  int Channels() const {
    EnsureHeader();
    return m_channels;
  }
  int Frequency() const {
    EnsureHeader();
    return m_frequency;
  }
  /// Frames (samples per channel); known without decoding.
  size_t FrameCount() const {
    EnsureHeader();
    return m_frameCount;
  }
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
    bool operator==(const WavLayout&) const = default;
  };
  enum class WavCheck { Valid, Invalid, NeedsMore };
  /// Checks the header of a WAV file of `fileSize` bytes, of which `head` holds the first ones,
  /// and finds its samples: Invalid with a short reason in `error`, or NeedsMore when the header
  /// reaches past `head`.
  static WavCheck ParseWav(std::string_view head, size_t fileSize, WavLayout& layout, std::string& error);
  static bool ParseWav(std::string_view bytes, WavLayout& layout, std::string& error) {
    return ParseWav(bytes, bytes.size(), layout, error) == WavCheck::Valid;
  }
  /// Turns the samples `layout` found in `bytes` into floats.
  static void DecodeSamples(std::string_view bytes, const WavLayout& layout, std::vector<float>& samples);
  /// Reads and checks the header of the WAV file at `path`: its layout, and in `whole` the whole
  /// file when the header reaches past the first bytes read (empty otherwise). False with a
  /// short reason in `error`.
  static bool ReadWavHeader(const std::string& path, WavLayout& layout, std::string& whole,
                            std::string& error);
  /// Reads the header of a clip made by `FromWavFileOnDemand` once, first.
  void EnsureHeader() const {
    if (m_headerOnDemand) {
      std::call_once(m_headerOnce, [this] { ReadHeaderNow(); });
    }
  }
  void ReadHeaderNow() const;

  // The samples are written once, under `m_decodeOnce`, and only read afterwards; the header of
  // an on-demand clip likewise under `m_headerOnce`, before anything else reads it.
  mutable std::vector<float> m_samples;
  mutable std::once_flag m_decodeOnce;
  mutable std::once_flag m_headerOnce;
  bool m_headerOnDemand = false;
  mutable std::string m_wav;   // the undecoded file of a `FromWav` clip, emptied once decoded
  mutable std::string m_file;  // the file of a `FromWavFile` clip, read when first decoded
  mutable WavLayout m_layout;
  mutable int m_channels = 1;
  mutable int m_frequency = 44100;
  mutable size_t m_frameCount = 0;
};

}  // namespace engine
