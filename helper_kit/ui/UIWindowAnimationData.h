#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "helper_kit/ui/UIWindowAnimation.h"

namespace helperkit {

/// The animations of a window's step animator, authored as a data asset
/// (`{"type": "UIWindowAnimationData", "m_animations": [...]}`); index 0 opens the window, the
/// window's close index (1 by default) closes it.
class UIWindowAnimationData final : public engine::DataAsset {
  PF_DATA_ASSET(UIWindowAnimationData, engine::DataAsset)

 public:
  /// Sum of the step durations of animation `animIndex` (0 for an index out of range).
  float GetDuration(int animIndex) const;

  std::vector<UIWindowAnimation> m_animations = std::vector<UIWindowAnimation>(1);
};

}  // namespace helperkit
