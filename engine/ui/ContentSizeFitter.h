#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a ContentSizeFitter sizes its rectangle to along one axis.
enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
PF_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sizes its own rectangle to what it reports as a layout element (its layout group's totals,
/// its LayoutElement, its image's sprite; see LayoutUtility): a scroll view's content that grows
/// with its items. Runs in the layout pass, before the object's own layout group places its
/// children.
class ContentSizeFitter : public Component {
  PF_COMPONENT(ContentSizeFitter, Component)

 public:
  FitMode GetHorizontalFit() const { return m_horizontalFit; }
  void SetHorizontalFit(FitMode fit) { m_horizontalFit = fit; }
  FitMode GetVerticalFit() const { return m_verticalFit; }
  void SetVerticalFit(FitMode fit) { m_verticalFit = fit; }

  /// Sizes the rectangle along an axis (0 width, 1 height).
  void SetLayout(int axis);

 private:
  FitMode m_horizontalFit = FitMode::Unconstrained;
  FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
