#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The playing voices and the sum of them. Voices start, stop, pause and change volume from the
/// main thread; a device either mixes them to its output (Mix, on its own thread) or only moves
/// them along in time (Advance). Every call holds one lock.
class AudioMixer {
 public:
  /// Starts a voice at the clip's beginning and returns its id (never 0); 0 for no clip.
  uint32_t Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(uint32_t voice);
  void SetPaused(uint32_t voice, bool paused);
  void SetVolume(uint32_t voice, float volume);
  void SetLoop(uint32_t voice, bool loop);
  /// Whether the voice exists and has not reached its end (paused voices count as playing).
  bool IsActive(uint32_t voice) const;
  /// Position of a voice in seconds (0 when it is gone).
  double Position(uint32_t voice) const;
  /// Voices that exist now.
  size_t VoiceCount() const;

  /// Adds `frames` stereo frames at `frequency` Hz of every unpaused voice to `out` (which the
  /// caller cleared), then moves them on; finished voices are dropped.
  void Mix(float* out, int frames, int frequency);
  /// Moves every unpaused voice on by `seconds` without output.
  void Advance(double seconds);

 private:
  struct Voice {
    uint32_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
  };
  Voice* Find(uint32_t id);
  const Voice* Find(uint32_t id) const;
  static bool Step(Voice& v, double frames);

  mutable std::mutex m_lock;
  std::vector<Voice> m_voices;
  uint32_t m_nextId = 1;
};

}  // namespace engine
