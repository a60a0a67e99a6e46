/*
 * Projects the followed object's world position onto the canvas in each late update and places the
 * rectangle there. Start caches the rectangle that LateUpdate moves; while the canvas, target or
 * rectangle is null, nothing is written and the rectangle stays where it was.
 */
#include "helper_kit/ui/UISpaceConverter.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/HelperFunctionsUi.h"
#include "helper_kit/KitAssert.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UISpaceConverter) {
  type.Field("m_target", &UISpaceConverter::m_target);
  type.Field("m_offsetToTarget", &UISpaceConverter::m_offsetToTarget);
  type.Field("m_canvas", &UISpaceConverter::m_canvas);
}

void UISpaceConverter::Start() {
  m_rectTransform = GetComponent<engine::RectTransform>();
}

void UISpaceConverter::LateUpdate() {
  const engine::Canvas* canvas = m_canvas.Get();
  KitAssert::Check(canvas != nullptr, "a canvas is set");
  const engine::Transform* target = m_target.Get();
  engine::RectTransform* rect = m_rectTransform.Get();
  if (canvas == nullptr || target == nullptr || rect == nullptr) {
    return;
  }
  const engine::Vector2 p = HelperFunctionsUi::WorldToCanvasSpace(target->GetPosition(), *canvas);
  // Added after the projection, the offset is in canvas units and does not shrink with the
  // target's distance.
  rect->SetPosition(engine::Vector3(p.x + m_offsetToTarget.x, p.y + m_offsetToTarget.y, 0.0f));
}

}  // namespace helperkit
