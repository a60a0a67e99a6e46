#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips its object's descendants to its rectangle: they are drawn only inside it and the
/// pointer reaches them only there. The object's own graphic is drawn when
/// `m_showMaskGraphic` is on and still catches the pointer when it is off. Clipping is by the
/// rectangle's screen bounds (the graphic's shape does not cut), so rotated masks clip to their
/// bounding box. Main thread only.
class Mask : public Component {
  PF_COMPONENT(Mask, Component)

 public:
  bool GetShowMaskGraphic() const { return m_showMaskGraphic; }
  void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }

 private:
  bool m_showMaskGraphic = true;
};

}  // namespace engine
