/*
 * Turns WAV files into clips of float samples, putting off as much reading and decoding as it can.
 * Loading checks the header and keeps either the file's bytes or only its path, together with a
 * layout saying where the samples lie. An on-demand clip keeps just the path and reads even the
 * header later. The first request for samples settles the header, reads the file if needed and
 * decodes it through that layout. Both late steps run once per clip and write mutable members of a
 * const object, so the header must be settled before decoding starts.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Assembles a little-endian value: bytes 44 AC 00 00 give 44100. The casts to unsigned char stop
// bytes of 0x80 and up from sign-extending into the higher bits. Nothing is bounds-checked, so the
// caller must know that `at + 3` lies inside `b`.
uint32_t AudioClipRead32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

uint16_t AudioClipRead16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Failures are added to `errors` and give null. With deferred templates, a file that exists but
// cannot be played still loads here and shows its fault only on first use.
std::shared_ptr<Asset> AudioClipLoadWav(AssetDatabase& assets, const std::string& fullPath,
                                        const std::string& assetPath, std::vector<std::string>& errors) {
  std::string error;
  if (assets.DeferredTemplates()) {
    // A run that builds only what it uses plays few of the sounds it names: only their existence
    // is checked now, as for the templates it defers.
    std::error_code ec;
    // The overload taking `ec` reports a file system error as false instead of throwing, so it
    // ends up as a missing file.
    if (!std::filesystem::is_regular_file(fullPath, ec)) {
      errors.push_back(assets.DisplayFor(assetPath) + ": /: no such asset file");
      return nullptr;
    }
    return AudioClip::FromWavFileOnDemand(fullPath);
  }
  // Read and decoded on first play: a headless run that plays nothing never pays for it.
  std::shared_ptr<AudioClip> clip = AudioClip::FromWavFile(fullPath, error);
  if (clip == nullptr) {
    errors.push_back(assets.DisplayFor(assetPath) + ": /: " + error);
  }
  return clip;
}

// Initialising this constant is what registers the loader; its value is never read.
[[maybe_unused]] const bool kAudioClipLoaderRegistered = [] {
  AssetDatabase::RegisterLoader(".wav", &AudioClipLoadWav);
  return true;
}();

// Enough for the header of any ordinary WAV file; a longer one is read whole.
constexpr size_t kAudioClipHeadBytes = 4096;

}  // namespace

// The frame count reads the members, not the parameters: `samples` has been moved from by then,
// and the clamped channel count cannot be zero. Five samples in stereo give 2 frames.
AudioClip::AudioClip(std::vector<float> samples, int channels, int frequency)
    : m_samples(std::move(samples)),
      m_channels(std::clamp(channels, 1, 2)),
      m_frequency(std::max(1, frequency)),
      m_frameCount(m_samples.size() / static_cast<size_t>(m_channels)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string bytes, std::string& error) {
  WavLayout layout;
  if (!ParseWav(bytes, layout, error)) {
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::vector<float>{}, layout.channels, layout.frequency);
  // Moving the bytes keeps the layout valid, because it holds offsets and no pointers.
  clip->m_wav = std::move(bytes);
  clip->m_layout = layout;
  clip->m_frameCount = layout.frames;
  return clip;
}

bool AudioClip::ReadWavHeader(const std::string& path, WavLayout& layout, std::string& whole,
                              std::string& error) {
  std::string head;
  size_t fileSize = 0;
  if (!AtomicFile::ReadHead(path, kAudioClipHeadBytes, head, &fileSize, &error)) {
    return false;
  }
  // A file that fits in the head is sent down the NeedsMore path without parsing, so that it is
  // handed over in `whole` and never read again.
  const WavCheck check =
      head.size() == fileSize ? WavCheck::NeedsMore : ParseWav(head, fileSize, layout, error);
  if (check == WavCheck::Invalid) {
    return false;
  }
  if (check == WavCheck::NeedsMore) {
    // A short file is all in `head` already; a long header needs the whole file.
    if (head.size() == fileSize) {
      whole = std::move(head);
    } else if (!AtomicFile::Read(path, whole, &error)) {
      return false;
    }
    return ParseWav(whole, layout, error);
  }
  whole.clear();
  return true;
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(std::string path, std::string& error) {
  WavLayout layout;
  std::string whole;
  if (!ReadWavHeader(path, layout, whole, error)) {
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::vector<float>{}, layout.channels, layout.frequency);
  // An empty `whole` means only the head was read, so the path is kept for decoding later.
  // Otherwise the bytes are already here and the clip no longer depends on the file.
  if (whole.empty()) {
    clip->m_file = std::move(path);
  } else {
    clip->m_wav = std::move(whole);
  }
  clip->m_layout = layout;
  clip->m_frameCount = layout.frames;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavFileOnDemand(std::string path) {
  // Mono at 44100 Hz is a placeholder until the header is read, and it stays if that fails, so the
  // frequency is never zero.
  auto clip = std::make_shared<AudioClip>(std::vector<float>{}, 1, 44100);
  clip->m_file = std::move(path);
  clip->m_headerOnDemand = true;
  return clip;
}

// Runs inside the once-guard of `EnsureHeader`, so it must not call `Channels`, `Frequency`,
// `FrameCount` or `Samples`, which would enter the same guard again.
void AudioClip::ReadHeaderNow() const {
  WavLayout layout;
  std::string whole;
  std::string error;
  if (!ReadWavHeader(m_file, layout, whole, error)) {
    Log::Warning("audio: " + Name() + ": " + error + "; it plays as silence");
    // Without a path or bytes, `Samples` finds nothing to decode and returns an empty vector,
    // matching the frame count of 0.
    m_file.clear();
    m_frameCount = 0;
    return;
  }
  m_channels = std::clamp(layout.channels, 1, 2);
  m_frequency = std::max(1, layout.frequency);
  m_layout = layout;
  m_frameCount = layout.frames;
  if (!whole.empty()) {
    m_file.clear();
    m_wav = std::move(whole);
  }
}

const std::vector<float>& AudioClip::Samples() const {
  EnsureHeader();
  // Concurrent first callers wait here until one has finished. A failed read also counts as done,
  // so the file is not tried again. A clip built straight from samples has neither path nor bytes
  // and passes through unchanged.
  std::call_once(m_decodeOnce, [this] {
    if (!m_file.empty()) {
      std::string error;
      WavLayout layout;
      // Only the layout is compared: a file whose sample values alone changed is decoded with its
      // new content.
      if (!AtomicFile::Read(m_file, m_wav, &error) || !ParseWav(m_wav, layout, error) ||
          !(layout == m_layout)) {
        // The length was promised at loading: keep it, silent.
        Log::Warning("audio: a sound file changed after it was loaded; it plays as silence");
        // Swapping with a temporary releases the memory, which `clear` need not do.
        std::string().swap(m_wav);
        m_samples.assign(m_frameCount * static_cast<size_t>(m_channels), 0.0f);
        return;
      }
    }
    if (!m_wav.empty()) {
      DecodeSamples(m_wav, m_layout, m_samples);
      // The file's bytes are no longer needed once its samples exist.
      std::string().swap(m_wav);
    }
  });
  return m_samples;
}

std::string AudioClip::Name() const {
  std::string name = GetAssetPath();
  // The folder goes first, so a dot in a folder name is not taken for the extension. Only the last
  // dot counts: "audio/door.open.wav" gives "door.open".
  if (size_t slash = name.rfind('/'); slash != std::string::npos) {
    name = name.substr(slash + 1);
  }
  if (size_t dot = name.rfind('.'); dot != std::string::npos) {
    name.resize(dot);
  }
  return name;
}

bool AudioClip::DecodeWav(std::string_view b, std::vector<float>& samples, int& channels, int& frequency,
                          std::string& error) {
  WavLayout layout;
  if (!ParseWav(b, layout, error)) {
    return false;
  }
  channels = layout.channels;
  frequency = layout.frequency;
  DecodeSamples(b, layout, samples);
  return true;
}

// Walks the chunks from byte 12 until the data chunk. Bounds are checked against `fileSize`, while
// `b` may hold only the beginning, so the samples themselves need not be present. `b` must hold at
// least the first 12 bytes of a file that long.
AudioClip::WavCheck AudioClip::ParseWav(std::string_view b, size_t fileSize, WavLayout& layout,
                                        std::string& error) {
  if (fileSize < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a WAV file";
    return WavCheck::Invalid;
  }
  size_t at = 12;
  int format = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  bool haveFormat = false;
  while (at + 8 <= fileSize) {
    if (at + 8 > b.size()) {
      return WavCheck::NeedsMore;
    }
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = AudioClipRead32(b, at + 4);
    const size_t body = at + 8;
    // This guarantees that every sample the layout describes lies inside the file, which
    // `DecodeSamples` relies on.
    if (body + size > fileSize) {
      error = "the WAV file is cut short";
      return WavCheck::Invalid;
    }
    // At most 26 bytes of the format chunk are read, up to the end of the sub-format, so a longer
    // chunk need not be complete in `b`.
    if (id == "fmt " && size >= 16 && body + std::min<size_t>(size, 26) > b.size()) {
      return WavCheck::NeedsMore;
    }
    if (id == "fmt " && size >= 16) {
      format = AudioClipRead16(b, body);
      channels = AudioClipRead16(b, body + 2);
      frequency = static_cast<int>(AudioClipRead32(b, body + 4));
      bits = AudioClipRead16(b, body + 14);
      if (format == 0xFFFE && size >= 26) {
        format = AudioClipRead16(b, body + 24);  // the sub-format of an extensible header
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "the WAV file has no format before its data";
        return WavCheck::Invalid;
      }
      // A rate too large for int turns negative in the cast above and is refused here as well.
      if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000) {
        error = "the WAV file must be mono or stereo at 1000 to 192000 Hz";
        return WavCheck::Invalid;
      }
      const bool isFloat = format == 3 && bits == 32;
      if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        error = "the WAV file is not PCM or 32-bit float";
        return WavCheck::Invalid;
      }
      layout.channels = channels;
      layout.frequency = frequency;
      layout.bits = bits;
      layout.isFloat = isFloat;
      // For 16-bit stereo, 1003 bytes give 501 samples and then 250 frames; the last 3 bytes are
      // ignored.
      layout.dataAt = body;
      // A last partial frame is dropped.
      layout.frames = size / static_cast<size_t>(bits / 8) / static_cast<size_t>(channels);
      return WavCheck::Valid;
    }
    // Chunks are padded to an even length that their size leaves out: a body at 44 with size 5
    // puts the next chunk at 50.
    at = body + size + (size & 1u);
  }
  error = "the WAV file has no data";
  return WavCheck::Invalid;
}

// Needs the whole file in `b` and a layout that `ParseWav` accepted for it, since no offset is
// checked here.
void AudioClip::DecodeSamples(std::string_view b, const WavLayout& layout, std::vector<float>& samples) {
  const size_t bytesPerSample = static_cast<size_t>(layout.bits / 8);
  const size_t count = layout.frames * static_cast<size_t>(layout.channels);
  samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t p = layout.dataAt + i * bytesPerSample;
    float v = 0.0f;
    if (layout.isFloat) {
      uint32_t raw = AudioClipRead32(b, p);
      // Copies the bit pattern; a cast would convert the integer's value instead.
      std::memcpy(&v, &raw, sizeof(v));
    } else if (layout.bits == 8) {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about 0.992.
      v = (static_cast<float>(static_cast<unsigned char>(b[p])) - 128.0f) / 128.0f;
    } else if (layout.bits == 16) {
      v = static_cast<float>(static_cast<int16_t>(AudioClipRead16(b, p))) / 32768.0f;
    } else if (layout.bits == 24) {
      // The three bytes sit in the top of a 32-bit read that starts one byte early (the data
      // never starts at byte 0); the shift back down keeps the sign.
      const int32_t raw = static_cast<int32_t>(AudioClipRead32(b, p - 1) & 0xFFFFFF00u) >> 8;
      v = static_cast<float>(raw) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(AudioClipRead32(b, p))) / 2147483648.0f;
    }
    // Integer formats already fall within the range; float files can hold louder values, which are
    // cut off here.
    samples[i] = std::clamp(v, -1.0f, 1.0f);
  }
}

}  // namespace engine
