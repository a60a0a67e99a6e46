#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class RectTransform;

/// Where a canvas sits.
enum class RenderMode : int32_t {
  /// Over the whole screen, in screen pixels divided by the scale factor.
  ScreenSpaceOverlay = 0,
  /// On a plane `m_planeDistance` metres in front of `m_worldCamera`, filling its view.
  ScreenSpaceCamera = 1,
  /// A rectangle in the world (placed by its own transform).
  WorldSpace = 2,
};
PF_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

/// The root of a UI tree. Its object should carry a RectTransform; a root canvas in a screen
/// mode sizes and places that rectangle to fill the screen (divided by its scale factor, which a
/// CanvasScaler sets). UI is drawn after the world, canvases by `m_sortingOrder` (lower first,
/// ties in enable order), each tree in hierarchy order so later siblings draw on top. Main
/// thread only.
class Canvas : public Component {
  PF_COMPONENT(Canvas, Component)

 public:
  /// Enabled root canvases (those without an enabled canvas above them), in drawing order.
  static std::vector<Canvas*> RootCanvases();

  RenderMode GetRenderMode() const { return m_renderMode; }
  void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
  int GetSortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  /// The camera of a ScreenSpaceCamera canvas; null means the overlay behaviour.
  Camera* GetWorldCamera() const;
  void SetWorldCamera(Camera* camera);
  float GetPlaneDistance() const { return m_planeDistance; }
  /// Canvas units to screen pixels (set by the CanvasScaler; 1 without one).
  float GetScaleFactor() const { return m_scaleFactor; }
  void SetScaleFactor(float factor);
  bool IsRootCanvas() const;
  RectTransform* GetRectTransform() const;

  /// Sizes and places the canvas for the current screen, then lays out its whole tree (the
  /// layout groups that changed included, see LayoutGroup).
  void UpdateLayout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  int m_sortingOrder = 0;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100.0f;
  float m_scaleFactor = 1.0f;
};

}  // namespace engine
