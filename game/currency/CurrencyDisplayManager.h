#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/HapticKind.h"
#include "game/currency/CurrencyEvent.h"
#include "helper_kit/ICurrencyDisplayManager.h"
#include "helper_kit/ISettings.h"
#include "helper_kit/Timer.h"
#include "helper_kit/UINumberTextAnimator.h"
#include "helper_kit/ui/UIFlyerSpawner.h"
#include "helper_kit/ui/UIFlyerSpawnerData.h"

namespace helperkit {
class BaseAudioManager2D;
}

namespace game {

/// The coin balance as the player sees it. The balance changes at once in the save data; the
/// shown value follows with a delay and an animation: for a gain, coin icons fly to the counter
/// first (after the gain's delay, for the icon's travel time), then the counter counts up over
/// `m_textUpdateDuration` seconds with a tick sound (and a haptic pulse, when allowed) every
/// `m_vibrationWithSoundDeltaTime` seconds; a spend, or any change with flyers off, counts after
/// its delay without ticks when it goes down. The counter always heads for the newest balance.
/// Everything runs on unscaled time. With invalid spawner data, gains wait in the queue and do
/// not move the counter (a later spend still moves it to the newest balance). The flying icons
/// land on the coin counter that shows the balance (UICurrencyDisplay registers its icon), so
/// the counting starts where the player looks.
///
/// A component on the persistent application object; the controller calls Create once the save
/// data is loaded and hands it to the save manager as its currency display. Main thread only.
class CurrencyDisplayManager : public engine::Component, public helperkit::ICurrencyDisplayManager {
  PF_COMPONENT(CurrencyDisplayManager, engine::Component)
 public:
  /// The live manager (the latest created), or null.
  static CurrencyDisplayManager* Instance() { return s_instance.Get(); }

  /// Shows `initialValue` at once (integer animator, `m_textUpdateDuration`, epsilon 0.001) and
  /// keeps `settings` (the player's switches; may be null, which allows vibration; must outlive
  /// the manager).
  void Create(std::int64_t initialValue, helperkit::ISettings* settings) override;
  /// Called after every change of the balance. A change of 0 does nothing.
  void AddCurrencyEvent(std::int64_t newAmount, std::int64_t amountAdded, float delay) override;

  /// The shown balance (the animator's current value, truncated).
  std::int64_t CurrentValue() const { return m_currentValue; }
  /// The balance the counter heads for now (the animator's target, truncated).
  std::int64_t TargetValue() const;
  /// Gains waiting for their flying icons.
  size_t PendingEvents() const { return m_events.size(); }

  /// A coin counter on the screen: gains fly to `target` from now on, until it is removed or
  /// gone; the latest added target that still exists wins, else the authored end point.
  void AddFlyerTarget(engine::Transform& target);
  void RemoveFlyerTarget(const engine::Transform& target);
  /// Where the flying icons of a gain go now.
  engine::Transform* FlyerTarget() const;

  /// Authored: seconds of one count animation.
  float m_textUpdateDuration = 1.0f;
  /// Authored: gains are announced by flying coin icons first.
  bool m_flyerSpawnEnabled = true;
  /// Authored: spawns the flying icons.
  engine::Ref<helperkit::UIFlyerSpawner> m_flyerSpawner;
  /// Authored: the icon template (a UIMoveToTarget with its travel time), start, end and bursts.
  helperkit::UIFlyerSpawnerData m_flyerSpawnerData;
  /// Authored: haptic pulse of each tick.
  HapticKind m_vibrationCurrencyAdded = HapticKind::MediumImpact;
  /// Authored: seconds between two ticks while counting up.
  float m_vibrationWithSoundDeltaTime = 0.05f;
  /// Authored: ticks vibrate (if the player allows vibration).
  bool m_vibrationEnabled = true;
  /// Authored: tick sound.
  std::string m_soundId = "currency_added_tick";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The authored spawner data aimed at the current flyer target.
  helperkit::UIFlyerSpawnerData SpawnerData() const;
  bool IsSpawnerDataValid() const;
  float FlyerTravelTime() const;
  void PlayTick();

  static engine::Ref<CurrencyDisplayManager> s_instance;
  helperkit::UINumberTextAnimator m_textAnimator;
  helperkit::Timer m_textUpdateTimer;
  helperkit::Timer m_vibrationTimer;
  const helperkit::ISettings* m_settings = nullptr;
  std::vector<CurrencyEvent> m_events;
  std::vector<engine::Ref<engine::Transform>> m_flyerTargets;
  std::int64_t m_newAmount = 0;
  std::int64_t m_currentValue = 0;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::BaseAudioManager2D> m_audio;
};

}  // namespace game
