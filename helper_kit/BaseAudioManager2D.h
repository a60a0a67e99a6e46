#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/SoundMeta.h"
#include "helper_kit/SoundTable.h"

namespace helperkit {

/// The one manager of the game's two-dimensional sound: plays short effects by identifier, each
/// on a fresh AudioSource on the manager's object that the clean-up after every frame removes
/// once it has ended; keeps one looping source per looping sound; plays the music on the
/// AudioSource of its own object (set to loop at creation); and answers a few bus events with
/// the standard interface sounds. Effects need IsAllowedToPlaySounds(); music does not.
///
/// Identifiers are looked up by the string itself in a map built once at creation from
/// `m_soundTable`. A table with a duplicate identifier keeps the first record and skips the
/// later one with the warning "duplicate sound identifier: <id>"; the rest of the table and the
/// event subscriptions are still set up. Unknown or empty identifiers are silent no-ops.
/// Cool-downs run on unscaled time. Main thread only.
class BaseAudioManager2D : public engine::Component, public IEventListener {
  PF_COMPONENT(BaseAudioManager2D, engine::Component)

 public:
  /// The one manager (the most recently created one), or null.
  static BaseAudioManager2D* InstanceBase();

  /// Base: whether the application has the input focus.
  virtual bool IsAllowedToPlaySounds() const;
  /// Plays a one-shot effect; nothing for unknown or empty identifiers or when effects are off.
  virtual void PlaySound(std::string_view soundId);
  /// Plays it only when it did not play through this call within the last `cooldown` seconds
  /// of unscaled time; a refused play does not start a cool-down.
  virtual void PlaySoundWithCooldown(std::string_view soundId, float cooldown);
  /// Starts the sound looping on its own source, or resumes that source when it has stopped.
  virtual void StartLoopSound(std::string_view soundId);
  /// Stops the sound's looping source (kept for the next start).
  virtual void StopLoopSound(std::string_view soundId);
  /// Plays the sound as music (nothing when that clip already plays); an empty or unknown
  /// identifier stops the music.
  virtual void PlayMusic(std::string_view soundId);
  virtual void StopMusic();
  /// Enables or disables the music source component.
  virtual void SetMusicEnabled(bool musicEnabled);
  /// The record of an identifier, or null for empty or unknown ones.
  const SoundData* GetSoundData(std::string_view soundId) const;

  void OnEvent(const BaseEvent& baseEvent) override;

  void Awake() override;
  void Start() override {}
  void Update() override {}
  /// The clean-up: every one-shot source that has ended, walked from the last to the first, is
  /// destroyed and dropped from the list.
  void LateUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  /// Sets the table for a manager made in code; it is read when the manager wakes.
  void SetSoundTable(std::shared_ptr<SoundTable> table) { m_soundTable = std::move(table); }
  /// One-shot sources alive now (tests and tools).
  size_t OneShotSourceCount() const { return m_audioSourceList.size(); }
  engine::AudioSource* MusicSource() const { return m_musicAudioSource.Get(); }

 protected:
  /// Plays a one-shot; whether a sound started.
  bool PlayOneShot(std::string_view soundId);

  std::shared_ptr<SoundTable> m_soundTable;

 private:
  std::vector<engine::Ref<engine::AudioSource>> m_audioSourceList;
  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> m_loopAudioSources;
  std::unordered_map<std::string, SoundData> m_soundDataCache;
  engine::Ref<engine::AudioSource> m_musicAudioSource;
  std::unordered_map<std::string, SoundMeta> m_soundMetas;
};

}  // namespace helperkit
