/*
 * Builds scale sequences and starts alpha fades for UI graphics. The object variants gather the
 * graphics under a game object and hand them to the list variants, which skip null entries.
 */
#include "helper_kit/ui/UITweenFunctions.h"

#include "engine/tween/Tween.h"
#include "helper_kit/KitAssert.h"

namespace helperkit {

engine::Sequence UITweenFunctions::AnimateScale(engine::RectTransform& trans,
                                                const std::vector<ScaleTweenData>& scales) {
  KitAssert::Check(!scales.empty(), "at least one scale");
  if (scales.empty()) {
    return {};
  }
  const ScaleTweenData& first = scales.front();
  // Applied during this call, not when the sequence plays. For entries (0, 0.5 s), (1.2, 0.3 s),
  // (1, 0.1 s) the scale is 0 at once, then the sequence waits 0.5 s, grows for 0.3 s and settles
  // for 0.1 s.
  trans.SetLocalScale(engine::Vector3(first.targetScale, first.targetScale, first.targetScale));
  engine::Sequence sequence = engine::Sequence::Create();
  if (first.duration > 0.0f) {
    sequence.AppendInterval(first.duration);
  }
  for (size_t i = 1; i < scales.size(); ++i) {
    sequence.Append(engine::Tween::Scale(trans, scales[i].targetScale, scales[i].duration));
  }
  return sequence;
}

void UITweenFunctions::AnimateFade(const std::vector<engine::Graphic*>& graphics, float endAlpha,
                                   float duration) {
  for (engine::Graphic* graphic : graphics) {
    if (graphic != nullptr) {
      engine::Tween::Fade(*graphic, endAlpha, duration);
    }
  }
}

void UITweenFunctions::SetAlpha(const std::vector<engine::Graphic*>& graphics, float alpha) {
  for (engine::Graphic* graphic : graphics) {
    if (graphic != nullptr) {
      engine::Color c = graphic->GetColor();
      c.a = alpha;
      graphic->SetColor(c);
    }
  }
}

void UITweenFunctions::SetAlphaObj(engine::GameObject& obj, float alpha) {
  std::vector<engine::Graphic*> graphics;
  obj.GetComponentsInChildren(graphics, false);
  SetAlpha(graphics, alpha);
}

void UITweenFunctions::AnimateFadeObj(engine::GameObject& obj, float startAlpha, float endAlpha,
                                      float duration) {
  // Activation comes first because the search below leaves out inactive objects.
  obj.SetActive(true);
  std::vector<engine::Graphic*> graphics;
  obj.GetComponentsInChildren(graphics, false);
  // The start alpha must be set before the fade, which is given only its end value.
  SetAlpha(graphics, startAlpha);
  AnimateFade(graphics, endAlpha, duration);
}

}  // namespace helperkit
