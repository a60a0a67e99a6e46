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
/// and fills the optional loading bar with the load's progress, a load that is ready (waiting to
/// be activated) showing a full bar. The bar never moves backwards. With `m_smooth` it moves
/// towards the progress at a steady pace, at most a full bar per `m_maxSmoothLoadingTime` real
/// seconds, so a load that reports in a few coarse steps still fills it frame by frame; the
/// game scene is then activated only once the bar is full. Headless runs log the bar as
/// "loading bar: 0.30" each time it passes a tenth.
class BootUp : public engine::Component {
  PF_COMPONENT(BootUp, engine::Component)

 public:
  /// Real seconds since application start before the game scene starts loading.
  float m_delayLoadScene = 5.0f;
  /// Load in the background (filling the bar) instead of at once.
  bool m_loadAsync = true;
  /// Optional bar whose fill (0 to 1) shows the progress.
  engine::Ref<engine::Image> m_loadingBar;
  /// Fill the bar at a steady pace and activate the game scene once it is full.
  bool m_smooth = true;
  /// Real seconds a smooth bar takes at least from empty to full.
  float m_maxSmoothLoadingTime = 2.0f;

  void Start() override;
  void Update() override;

  /// The background load once requested (null before, and for a load at once).
  const std::shared_ptr<engine::AsyncOperation>& GetAsyncOperation() const { return m_asyncOperation; }
  /// How much of the bar a load at `progress` fills: the progress up to the point where the load
  /// is ready (0.9, where it waits to be activated) stretched over the whole bar.
  static float LoadFraction(float progress);

 private:
  void SetBar(float fill);

  Timer m_delayTimer;
  std::shared_ptr<engine::AsyncOperation> m_asyncOperation;
};

}  // namespace helperkit
