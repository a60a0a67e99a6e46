/*
 * Leads the shown coin balance through a chain of timers fed by AddCurrencyEvent. A gain is queued
 * until Update has timed its delay and spawned its icons, while other changes start the text timer
 * directly. When that shared timer elapses, the number animator is sent to m_newAmount, the newest
 * reported balance. Create sets the starting value and the settings.
 */
#include "game/currency/CurrencyDisplayManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Template.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/ui/UIMoveToTarget.h"

namespace game {

engine::Ref<CurrencyDisplayManager> CurrencyDisplayManager::s_instance;

PF_DEFINE_COMPONENT(CurrencyDisplayManager) {
  type.Field("m_textUpdateDuration", &CurrencyDisplayManager::m_textUpdateDuration);
  type.Field("m_flyerSpawnEnabled", &CurrencyDisplayManager::m_flyerSpawnEnabled);
  type.Field("m_flyerSpawner", &CurrencyDisplayManager::m_flyerSpawner);
  type.Field("m_flyerSpawnerData", &CurrencyDisplayManager::m_flyerSpawnerData);
  type.Field("m_vibrationCurrencyAdded", &CurrencyDisplayManager::m_vibrationCurrencyAdded);
  type.Field("m_vibrationWithSoundDeltaTime", &CurrencyDisplayManager::m_vibrationWithSoundDeltaTime);
  type.Field("m_vibrationEnabled", &CurrencyDisplayManager::m_vibrationEnabled);
  type.Field("m_soundId", &CurrencyDisplayManager::m_soundId);
}

void CurrencyDisplayManager::Awake() {
  s_instance = this;
}

void CurrencyDisplayManager::OnDestroy() {
  // Only the current instance clears the pointer, so an older manager destroyed after a newer one
  // awoke does not unregister it.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void CurrencyDisplayManager::Create(std::int64_t initialValue, helperkit::ISettings* settings) {
  m_textAnimator.Reset(static_cast<double>(initialValue), true, m_textUpdateDuration, 0.001f);
  m_currentValue = initialValue;
  m_newAmount = initialValue;
  m_settings = settings;
}

std::int64_t CurrencyDisplayManager::TargetValue() const {
  return static_cast<std::int64_t>(m_textAnimator.GetTargetValue());
}

void CurrencyDisplayManager::AddCurrencyEvent(std::int64_t newAmount, std::int64_t amountAdded, float delay) {
  if (amountAdded == 0) {
    return;
  }
  // Stored even when the gain is only queued, so a change that counts earlier already includes it:
  // at 100, a waiting gain of 50 followed by a spend of 30 sends the counter to 120.
  m_newAmount = newAmount;
  if (m_flyerSpawnEnabled && amountAdded > 0) {
    m_events.push_back(CurrencyEvent{newAmount, amountAdded, delay, std::nullopt});
    return;
  }
  m_textUpdateTimer.Start(delay, false);
}

void CurrencyDisplayManager::AddFlyerTarget(engine::Transform& target) {
  // Removing first keeps each target in the list once and moves a re-added one to the back, where
  // FlyerTarget looks first.
  RemoveFlyerTarget(target);
  m_flyerTargets.emplace_back(&target);
}

void CurrencyDisplayManager::RemoveFlyerTarget(const engine::Transform& target) {
  // Entries whose object is gone are dropped in the same pass.
  std::erase_if(m_flyerTargets, [&target](const engine::Ref<engine::Transform>& t) {
    return t.Get() == nullptr || t.Get() == &target;
  });
}

engine::Transform* CurrencyDisplayManager::FlyerTarget() const {
  for (auto it = m_flyerTargets.rbegin(); it != m_flyerTargets.rend(); ++it) {
    if (engine::Transform* target = it->Get()) {
      return target;
    }
  }
  return m_flyerSpawnerData.endTransform.Get();
}

helperkit::UIFlyerSpawnerData CurrencyDisplayManager::SpawnerData() const {
  // Aims a clone, so the authored end point stays in m_flyerSpawnerData as the fallback
  // FlyerTarget returns.
  helperkit::UIFlyerSpawnerData data = m_flyerSpawnerData.Clone();
  data.endTransform = FlyerTarget();
  return data;
}

bool CurrencyDisplayManager::IsSpawnerDataValid() const {
  // A travel time of 0 also stands for a missing prefab or one without a UIMoveToTarget, so such
  // data keeps gains queued.
  return SpawnerData().IsValid() && FlyerTravelTime() > 0.0f;
}

float CurrencyDisplayManager::FlyerTravelTime() const {
  const engine::Template* prefab = m_flyerSpawnerData.flyerPrefab.get();
  const auto* flyer = prefab != nullptr ? prefab->GetComponent<helperkit::UIMoveToTarget>() : nullptr;
  return flyer != nullptr ? flyer->m_duration : 0.0f;
}

void CurrencyDisplayManager::Update() {
  if (m_flyerSpawnEnabled && !m_events.empty() && IsSpawnerDataValid()) {
    // Goes from the back so that erasing entry i does not shift the entries still to visit. The
    // test comes before the decrement, so the unsigned index stops at 0 without wrapping.
    for (size_t i = m_events.size(); i-- > 0;) {
      CurrencyEvent& event = m_events[i];
      // The delay starts at the first visit, not when the gain is reported, so time spent waiting
      // for valid spawner data does not count. A delay of 0.5 and a travel time of 0.8 set the
      // text timer to 1.3 seconds, about when the icons arrive.
      if (!event.flyerSpawnTimer) {
        event.flyerSpawnTimer.emplace();
        event.flyerSpawnTimer->Start(event.delay, false);
        m_textUpdateTimer.Start(event.delay + FlyerTravelTime(), false);
      }
      event.flyerSpawnTimer->UpdateUnscaled();
      if (event.flyerSpawnTimer->Elapsed()) {
        // Without a spawner no icons fly, but the event is still removed and the text timer still
        // moves the counter.
        if (helperkit::UIFlyerSpawner* spawner = m_flyerSpawner.Get()) {
          spawner->Spawn(SpawnerData());
        }
        m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  m_textUpdateTimer.UpdateUnscaled();
  if (m_textUpdateTimer.Elapsed()) {
    m_textUpdateTimer.Stop();
    // Reads the balance as it is now, not as it was when the timer started, so several changes can
    // be covered by one count.
    m_textAnimator.SetTargetValue(static_cast<double>(m_newAmount));
  }

  m_textAnimator.Update();
  m_currentValue = static_cast<std::int64_t>(m_textAnimator.GetCurrentValue());

  const bool countingUp =
      m_textAnimator.GetTargetValue() >= m_textAnimator.GetCurrentValue() && !m_textAnimator.IsDone();
  // Started only from Disabled, so an interval under way is not begun anew each frame. The first
  // tick comes one interval after counting begins, and an interval already started still ticks if
  // the count ends meanwhile. At 0.05 seconds, a one-second count gives about 20 ticks at most.
  if (countingUp && m_vibrationTimer.State() == helperkit::TimerState::Disabled) {
    m_vibrationTimer.Start(m_vibrationWithSoundDeltaTime, false);
  }
  m_vibrationTimer.UpdateUnscaled();
  if (m_vibrationTimer.Elapsed()) {
    m_vibrationTimer.Stop();
    PlayTick();
  }
}

void CurrencyDisplayManager::PlayTick() {
  if (helperkit::BaseAudioManager2D* audio =
          helperkit::FoundOnce(m_audio, &helperkit::BaseAudioManager2D::InstanceBase)) {
    audio->PlaySound(m_soundId);
  }
  // Concerns the haptic pulse only; the sound above plays whatever the vibration switches say.
  const bool playerAllows = m_settings == nullptr || m_settings->IsVibrationOn();
  if (m_vibrationEnabled && playerAllows && m_vibrationCurrencyAdded != HapticKind::None) {
    engine::Haptics::Play(static_cast<int>(m_vibrationCurrencyAdded),
                          engine::EnumName(m_vibrationCurrencyAdded));
  }
}

}  // namespace game
