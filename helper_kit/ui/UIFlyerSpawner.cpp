/*
 * Works through a queue of spawn requests one at a time, releasing each request's flyers in bursts
 * spread over its duration. Spawn queues a copy; Update starts the next request, advances its
 * timer and calls SpawnBurst, which creates the flyers through the UI manager and sends them to
 * the target. Flyers that no longer exist are swept from the list each frame.
 */
#include "helper_kit/ui/UIFlyerSpawner.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIFlyerSpawner) {}

void UIFlyerSpawner::Spawn(const UIFlyerSpawnerData& data) {
  if (data.IsValid()) {
    m_spawnQueue.push_back(data.Clone());
  }
}

bool UIFlyerSpawner::FlyersActive() const {
  for (const engine::Ref<UIMoveToTarget>& flyer : m_flyers) {
    if (flyer.Get() != nullptr) {
      return true;
    }
  }
  return false;
}

void UIFlyerSpawner::Update() {
  if (IsSpawning() && m_currentData) {
    m_timer.UpdateUnscaled();
    const float p = m_timer.Progress();
    // Progress gathers here until it covers one burst. With 4 bursts the step is 0.25: progress of
    // 0.2 and then 0.3 fires once at 0.3 and carries 0.05 over.
    m_tc += p - m_lastProgress;
    const float burstStep = 1.0f / static_cast<float>(m_currentData->numSpawnBursts);
    if (m_tc >= burstStep) {
      // The curve gives the flyer count at this progress, cut to a whole number, so 2.9 spawns 2.
      SpawnBurst(static_cast<int>(m_currentData->spawnCurve.Evaluate(p)));
      m_tc -= burstStep;  // one burst per frame at most, however long the frame
    }
    if (m_timer.Elapsed()) {
      m_timer.Stop();
      // With no current request, the next one is taken from the queue in the following frame.
      m_currentData.reset();
    }
    m_lastProgress = p;
  } else if (!m_spawnQueue.empty()) {
    m_currentData = std::move(m_spawnQueue.front());
    m_spawnQueue.pop_front();
    m_timer.Start(m_currentData->duration, false);
    m_lastProgress = 0.0f;
    m_tc = 0.0f;
  }
  // Walked backwards so that erasing an entry does not shift those still to be checked.
  for (size_t i = m_flyers.size(); i-- > 0;) {
    if (m_flyers[i].Get() == nullptr) {
      m_flyers.erase(m_flyers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void UIFlyerSpawner::SpawnBurst(int count) {
  UIManager* manager = UIManager::InstanceBase();
  const UIFlyerSpawnerData& data = *m_currentData;
  const engine::Transform* start = data.startTransform.Get();
  if (manager == nullptr || start == nullptr) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    auto* flyer = dynamic_cast<UIMoveToTarget*>(
        manager->AddUIElement(data.flyerPrefab.get(), UILifeTime::Permanent, false, data.uiLayer));
    // No element, or one that is not a UIMoveToTarget, ends the burst.
    if (flyer == nullptr) {
      return;
    }
    flyer->GetTransform().SetPositionAndRotation(start->GetPosition(), start->GetRotation());
    flyer->Create(data.endTransform.Get());
    if (data.sprite) {
      if (auto* image = flyer->GetComponent<engine::Image>()) {
        image->SetSprite(data.sprite);
      }
    }
    m_flyers.emplace_back(flyer);
  }
}

}  // namespace helperkit
