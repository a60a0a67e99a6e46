#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/EventManager.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// An engine with a recording audio device and helpers to build an audio manager of type T over
/// a table of silent clips.
class AudioManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    helperkit::EventManager::Reset();
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    m_events = device->Events();
    GetEngine().AddSystem(std::make_unique<engine::AudioSystem>(std::move(device)));
  }
  void TearDown() override {
    helperkit::EventManager::Reset();
    EngineTest::TearDown();
  }

  /// A silent clip named `name` lasting `seconds`.
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>(
        std::vector<float>(static_cast<size_t>(seconds * 1000.0), 0.0f), 1, 1000);
    clip->SetAssetPath("audio/" + name + ".wav");
    return clip;
  }
  /// A table with one 0.1 s clip per identifier (named after it).
  static std::shared_ptr<helperkit::SoundTable> Table(const std::vector<std::string>& ids) {
    auto table = std::make_shared<helperkit::SoundTable>();
    for (const std::string& id : ids) {
      helperkit::SoundData data;
      data.m_ID = id;
      data.m_clip = Clip(id, 0.1);
      data.m_volume = 0.5f;
      table->m_dataArray.push_back(data);
    }
    return table;
  }
  /// A manager on an object whose own source holds a 2 s music clip that plays on awake.
  template <typename T>
  T* MakeManager(std::shared_ptr<helperkit::SoundTable> table) {
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    object->SetActive(false);
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetClip(Clip("music_loop", 2.0));
    auto* manager = object->AddComponent<T>();
    manager->SetSoundTable(std::move(table));
    object->SetActive(true);
    return manager;
  }
  /// Names of the clips started since the last call.
  std::vector<std::string> TakePlayed() {
    std::vector<std::string> names;
    for (size_t i = m_seen; i < m_events->size(); ++i) {
      if ((*m_events)[i].kind == engine::AudioVoiceEvent::Kind::Play) {
        names.push_back((*m_events)[i].clip);
      }
    }
    m_seen = m_events->size();
    return names;
  }

  std::shared_ptr<std::vector<engine::AudioVoiceEvent>> m_events;
  size_t m_seen = 0;
};

}  // namespace pftest
