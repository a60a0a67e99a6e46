/*
 * Keeps the list of playing voices and adds them up into a stereo buffer. Start hands out an id,
 * and the other calls look the voice up by it under the lock, doing nothing when it is gone. Mix
 * and Advance move time on through the same Step, so a voice ends by the same rule with or without
 * output.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) {
    return 0;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  Voice v;
  v.id = m_nextId++;
  // When the counter wraps past 4294967295 it skips 0, which stands for no voice.
  if (m_nextId == 0) {
    m_nextId = 1;
  }
  v.clip = std::move(clip);
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  m_voices.push_back(std::move(v));
  return m_voices.back().id;
}

// The caller must hold m_lock, which is not recursive, and keep it while using the pointer: adding
// or erasing voices can invalidate it.
AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
  for (Voice& v : m_voices) {
    if (v.id == id) {
      return &v;
    }
  }
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(uint32_t id) const {
  for (const Voice& v : m_voices) {
    if (v.id == id) {
      return &v;
    }
  }
  return nullptr;
}

void AudioMixer::Stop(uint32_t voice) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPaused(uint32_t voice, bool paused) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (Voice* v = Find(voice)) {
    v->paused = paused;
  }
}

void AudioMixer::SetVolume(uint32_t voice, float volume) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (Voice* v = Find(voice)) {
    v->volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

void AudioMixer::SetLoop(uint32_t voice, bool loop) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (Voice* v = Find(voice)) {
    v->loop = loop;
  }
}

bool AudioMixer::IsActive(uint32_t voice) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return voice != 0 && Find(voice) != nullptr;
}

double AudioMixer::Position(uint32_t voice) const {
  std::lock_guard<std::mutex> lock(m_lock);
  const Voice* v = Find(voice);
  return v != nullptr ? v->position / static_cast<double>(v->clip->Frequency()) : 0.0;
}

size_t AudioMixer::VoiceCount() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_voices.size();
}

// Returns false when the voice is finished and should be dropped. A looping voice keeps its
// overshoot: 95 + 10 frames in a 100-frame clip lands on 5. An empty clip ends even when looping,
// as there is no length to wrap by.
bool AudioMixer::Step(Voice& v, double frames) {
  const double length = static_cast<double>(v.clip->FrameCount());
  v.position += frames;
  if (v.position < length) {
    return true;
  }
  if (v.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
    return true;
  }
  return false;
}

void AudioMixer::Mix(float* out, int frames, int frequency) {
  std::lock_guard<std::mutex> lock(m_lock);
  for (Voice& v : m_voices) {
    if (v.paused) {
      continue;
    }
    const AudioClip& clip = *v.clip;
    const std::vector<float>& s = clip.Samples();
    const size_t count = clip.FrameCount();
    const int channels = clip.Channels();
    // Clip frames per output frame: a 22050 Hz clip in a 44100 Hz output moves 0.5 at a time.
    const double step = static_cast<double>(clip.Frequency()) / static_cast<double>(frequency);
    // A local copy, since Step moves the stored position once for the whole block below.
    double pos = v.position;
    for (int i = 0; i < frames && count > 0; ++i) {
      if (pos >= static_cast<double>(count)) {
        if (!v.loop) {
          break;
        }
        pos = std::fmod(pos, static_cast<double>(count));
      }
      // Linear interpolation between neighbouring frames.
      const size_t a = static_cast<size_t>(pos);
      // After the last frame a loop blends into frame 0, while a single play holds the last frame.
      const size_t b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
      const float t = static_cast<float>(pos - static_cast<double>(a));
      for (int c = 0; c < 2; ++c) {
        // A mono clip feeds both output channels.
        const int src = channels == 1 ? 0 : c;
        const float x = s[a * static_cast<size_t>(channels) + static_cast<size_t>(src)];
        const float y = s[b * static_cast<size_t>(channels) + static_cast<size_t>(src)];
        out[i * 2 + c] += (x + (y - x) * t) * v.volume;
      }
      pos += step;
    }
  }
  const double seconds = static_cast<double>(frames) / static_cast<double>(frequency);
  // The predicate also moves the voice, so it has to run exactly once per voice, as erase_if does.
  std::erase_if(m_voices, [seconds](Voice& v) {
    return !v.paused && !Step(v, seconds * static_cast<double>(v.clip->Frequency()));
  });
}

// Touches no samples, so a clip that is just moved along in time is never decoded here.
void AudioMixer::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_voices, [seconds](Voice& v) {
    return !v.paused && !Step(v, seconds * static_cast<double>(v.clip->Frequency()));
  });
}

}  // namespace engine
