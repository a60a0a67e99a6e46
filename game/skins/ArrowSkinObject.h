#pragma once

#include "helper_kit/skins/SkinObjectBase.h"

namespace game {

/// The component on the root of every arrow skin template (the aiming arrow's looks). In a level
/// Create does nothing; in the shop's preview (and a reward's) it lays the arrow side-on across the
/// view at the height of the dummy's chest, so the whole arrow shows instead of its tip.
class ArrowSkinObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(ArrowSkinObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override;
  /// An arrow skin (category 1): the level shows it as the aiming arrow.
  std::string TemplateProblem(int category) const override;

  /// The preview pose: turned about y (degrees, under the preview stage's half turn to the camera
  /// this points the tip to the camera's right), tilted up about its length's normal, scale, and
  /// the height of the arrow's middle above the stage, metres. The arrow is kArrowLength long
  /// from its root along +z.
  static constexpr float kPreviewYaw = -90.0f;
  static constexpr float kPreviewTilt = 14.0f;
  static constexpr float kPreviewScale = 1.35f;
  static constexpr float kPreviewHeight = 1.0f;
  static constexpr float kArrowLength = 1.3f;
};

}  // namespace game
