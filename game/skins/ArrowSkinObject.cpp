#include "game/skins/ArrowSkinObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/GameConstants.h"

namespace game {

PF_DEFINE_COMPONENT(ArrowSkinObject) {}

void ArrowSkinObject::Create(int /*materialIndex*/, bool isInUI) {
  if (!isInUI) {
    return;
  }
  // The preview stage faces the camera, which would see the arrow's tip end-on: turn it across
  // the view (pointing to the camera's right), raise it to the middle of the frame, centred on its
  // length, and enlarge it to fill the frame about as the dummy does.
  engine::Transform& transform = GetTransform();
  transform.SetLocalRotation(engine::Quaternion::Euler(-kPreviewTilt, kPreviewYaw, 0.0f));
  transform.SetLocalScale(engine::Vector3(kPreviewScale, kPreviewScale, kPreviewScale));
  transform.SetLocalPosition(engine::Vector3(0.0f, kPreviewHeight, 0.0f) -
                             transform.GetLocalRotation() *
                                 engine::Vector3(0.0f, 0.0f, kArrowLength * 0.5f * kPreviewScale));
}

std::string ArrowSkinObject::TemplateProblem(int category) const {
  if (category != GameConstants::skinCategoryArrow) {
    return "an ArrowSkinObject makes an arrow skin (category " +
           std::to_string(GameConstants::skinCategoryArrow) + "), not one of category " +
           std::to_string(category);
  }
  return std::string();
}

}  // namespace game
