#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "helper_kit/Timer.h"

namespace helperkit {

/// The boot scene's loader: once `m_delayLoadScene` real seconds have passed since the
/// application started it loads the game scene (build index 1), by default in the background,
/// and fills the optional loading bar with the load's progress (never backwards, limited by a
/// smoothing timer). Headless runs log the bar as "loading bar: 0.30" whenever it changes.
class BootUp : public engine::Component {
  PF_COMPONENT(BootUp, engine::Component)

 public:
  /// Real seconds since application start before the game scene starts loading.
  float m_delayLoadScene = 5.0f;
  /// Load in the background (filling the bar) instead of at once.
  bool m_loadAsync = true;
  /// Optional bar whose fill (0 to 1) shows the progress.
  engine::Ref<engine::Image> m_loadingBar;
  /// Limit the bar by the smoothing timer's progress.
  bool m_smooth = true;
  /// Length of the smoothing timer, seconds.
  float m_maxSmoothLoadingTime = 2.0f;

  void Start() override;
  void Update() override;

  /// The background load once requested (null before, and for a load at once).
  const std::shared_ptr<engine::AsyncOperation>& GetAsyncOperation() const { return m_asyncOperation; }

 private:
  void SetBar(float fill);

  Timer m_delayTimer;
  std::shared_ptr<engine::AsyncOperation> m_asyncOperation;
  Timer m_loadingTimer;
};

}  // namespace helperkit
