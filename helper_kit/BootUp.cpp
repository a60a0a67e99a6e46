/*
 * Waits out a delay, requests the game scene and shows the load on a bar. Start arms the delay
 * timer; Update advances both timers, issues the request when the delay is over and from then on
 * passes the background load's progress to SetBar each frame.
 */
#include "helper_kit/BootUp.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"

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
}  // namespace

void BootUp::Start() {
  // Without a real-time start reading the timer measures real time since application start.
  m_delayTimer.Start(m_delayLoadScene, false);
  if (engine::Image* bar = m_loadingBar.Get()) {
    bar->SetFillAmount(0.0f);
  }
}

void BootUp::Update() {
  m_delayTimer.UpdateRealTime();
  m_loadingTimer.UpdateRealTime();

  if (m_delayTimer.Elapsed()) {
    // Stopping the timer keeps this branch from running again next frame and requesting the scene
    // twice.
    m_delayTimer.Stop();
    if (m_loadAsync) {
      m_asyncOperation = engine::SceneManager::Get().LoadSceneAsync(kBootUpGameSceneIndex);
    } else {
      engine::SceneManager::Get().LoadScene(kBootUpGameSceneIndex);
    }
    m_loadingTimer.Start(m_maxSmoothLoadingTime, false);
  }

  if (!m_asyncOperation) {
    return;
  }
  if (engine::Image* bar = m_loadingBar.Get()) {
    float value = std::max(bar->GetFillAmount(), m_asyncOperation->Progress());
    if (m_smooth) {
      // With the load at 0.8 and the timer at 0.5 the bar shows 0.4.
      value *= m_loadingTimer.Progress();
    }
    SetBar(value);
  }
  if (m_asyncOperation->IsDone()) {
    m_asyncOperation->SetAllowSceneActivation(true);
    // A finished load fills the bar even when the smoothing timer is still running.
    SetBar(1.0f);
  }
}

void BootUp::SetBar(float fill) {
  engine::Image* bar = m_loadingBar.Get();
  if (bar == nullptr) {
    return;
  }
  // Read back from the image, so the comparison below uses the stored fill, not the requested one.
  const float before = bar->GetFillAmount();
  bar->SetFillAmount(fill);
  // Nothing draws the bar in a headless run, so its progress goes to the log, once per change.
  if (bar->GetFillAmount() != before && engine::Engine::Get().IsHeadless()) {
    engine::Log::Info("loading bar: " + engine::NumberFormat::FormatFixed(bar->GetFillAmount(), 2));
  }
}

}  // namespace helperkit
