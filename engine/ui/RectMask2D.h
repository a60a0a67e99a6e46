#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips its object's descendants to its rectangle without needing a graphic: they are drawn
/// only inside it and the pointer reaches them only there. Main thread only.
class RectMask2D : public Component {
  PF_COMPONENT(RectMask2D, Component)
};

}  // namespace engine
