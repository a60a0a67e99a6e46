#include "helper_kit/BootUp.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(BootUp) {
  type.Field("m_delayLoadScene", &BootUp::m_delayLoadScene);
  type.Field("m_loadAsync", &BootUp::m_loadAsync);
  type.Field("m_loadingBar", &BootUp::m_loadingBar);
  type.Field("m_smooth", &BootUp::m_smooth);
  type.Field("m_maxSmoothLoadingTime", &BootUp::m_maxSmoothLoadingTime);
}

namespace {
constexpr int kBootUpGameSceneIndex = 1;
/// The progress at which a background load is ready and waits to be activated.
constexpr float kBootUpReadyProgress = 0.9f;
}  // namespace

float BootUp::LoadFraction(float progress) {
  return std::clamp(progress / kBootUpReadyProgress, 0.0f, 1.0f);
}

void BootUp::Start() {
  // Without a real-time start reading the timer measures real time since application start.
  m_delayTimer.Start(m_delayLoadScene, false);
  if (engine::Image* bar = m_loadingBar.Get()) {
    bar->SetFillAmount(0.0f);
  }
}

void BootUp::Update() {
  m_delayTimer.UpdateRealTime();
  engine::Image* bar = m_loadingBar.Get();

  if (m_delayTimer.Elapsed()) {
    m_delayTimer.Stop();
    if (m_loadAsync) {
      m_asyncOperation = engine::SceneManager::Get().LoadSceneAsync(kBootUpGameSceneIndex);
      // A smooth bar would otherwise still be filling when the game scene replaces it.
      if (m_asyncOperation && m_smooth && bar != nullptr) {
        m_asyncOperation->SetAllowSceneActivation(false);
      }
    } else {
      engine::SceneManager::Get().LoadScene(kBootUpGameSceneIndex);
    }
  }

  if (!m_asyncOperation) {
    return;
  }
  if (bar != nullptr) {
    const float target = m_asyncOperation->IsDone() ? 1.0f : LoadFraction(m_asyncOperation->Progress());
    float value = std::max(bar->GetFillAmount(), target);
    if (m_smooth && m_maxSmoothLoadingTime > 0.0f) {
      const float step = engine::Time::UnscaledDeltaTime() / m_maxSmoothLoadingTime;
      value = std::min(value, bar->GetFillAmount() + step);
    }
    SetBar(value);
    if (bar->GetFillAmount() >= 1.0f) {
      m_asyncOperation->SetAllowSceneActivation(true);
    }
  }
  if (m_asyncOperation->IsDone()) {
    SetBar(1.0f);
  }
}

void BootUp::SetBar(float fill) {
  engine::Image* bar = m_loadingBar.Get();
  if (bar == nullptr) {
    return;
  }
  const float before = bar->GetFillAmount();
  bar->SetFillAmount(fill);
  // Nothing draws the bar in a headless run, so its progress goes to the log, a line for each
  // tenth it passes.
  const float after = bar->GetFillAmount();
  if (engine::Engine::Get().IsHeadless() && std::floor(after * 10.0f) > std::floor(before * 10.0f)) {
    engine::Log::Info("loading bar: " +
                      engine::NumberFormat::FormatFixed(std::floor(after * 10.0f) / 10.0f, 2));
  }
}

}  // namespace helperkit
