#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays one clip at a time (two-dimensional: no position). Play starts the clip from its
/// beginning (stopping what played), Stop ends it, Pause holds it where it is and UnPause goes
/// on from there. IsPlaying is true from Play until the clip ends (never for a looping clip),
/// Stop or Pause. Disabling the component (or its object) stops it; enabling it again plays the
/// clip when `m_playOnAwake` is set, as waking does. Changing the volume or loop switch takes
/// effect at once. Without an audio system nothing plays. Main thread only.
class AudioSource : public Component {
  PF_COMPONENT(AudioSource, Component)

 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& GetClip() const { return m_clip; }
  /// Takes effect at the next Play.
  void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
  float GetVolume() const { return m_volume; }
  /// Kept within [0, 1].
  void SetVolume(float volume);
  bool GetLoop() const { return m_loop; }
  void SetLoop(bool loop);
  bool GetPlayOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  /// Paused (and not stopped since).
  bool IsPaused() const { return m_paused; }
  /// Seconds into the clip (0 when not playing or paused).
  double GetTime() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1.0f;
  bool m_loop = false;
  bool m_playOnAwake = true;
  uint32_t m_voice = 0;
  bool m_paused = false;
};

}  // namespace engine
