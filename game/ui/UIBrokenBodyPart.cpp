#include "game/ui/UIBrokenBodyPart.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/GameManagerData.h"

namespace game {

PF_DEFINE_COMPONENT(UIBrokenBodyPart) {
  type.Field("m_imageIcon", &UIBrokenBodyPart::m_imageIcon);
}

void UIBrokenBodyPart::Create(const std::string& bodyPartName, const GameManagerData* data) {
  m_transform = dynamic_cast<engine::RectTransform*>(&GetTransform());
  std::string lower = bodyPartName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (engine::Image* image = m_imageIcon.Get()) {
    std::shared_ptr<engine::Sprite> sprite = data != nullptr ? data->GetBrokenBodyPartSprite(lower) : nullptr;
    if (sprite != nullptr) {
      // The picture carries its own colours; the template's colour is the plain badge shown for
      // a part without one.
      engine::Color color = engine::Color::White();
      color.a = image->GetColor().a;
      image->SetColor(color);
    }
    image->SetSprite(std::move(sprite));
  }
}

engine::Tween UIBrokenBodyPart::StartRise(float vMove, float duration, std::function<void()> onArrived) {
  // An unfinished move is ended first, so that two tweens do not both write the position. The new
  // target counts from where the icon is now: stopped at y 30 on its way to 50, a further rise of
  // 50 ends at 80, not 100.
  m_moveTween.Kill();
  engine::Transform& transform = GetTransform();
  engine::Vector3 target = transform.GetLocalPosition();
  target.y += vMove;
  // The callback holds a reference, not the icon: a tween that outlives its icon (it cannot, as
  // the icon kills its tweens when it goes, but the check is cheap) never calls into a dead one.
  engine::Ref<UIBrokenBodyPart> self(this);
  m_moveTween = engine::Tween::LocalMove(transform, target, duration).OnComplete([self, onArrived] {
    UIBrokenBodyPart* icon = self.Get();
    if (icon == nullptr || icon->IsDestroying()) {
      return;
    }
    // The flag is set before the callback, so onArrived already sees the icon as arrived and may
    // clear the flag again when it starts another move.
    icon->m_reachedTargetPos = true;
    if (onArrived) {
      onArrived();
    }
  });
  return m_moveTween;
}

void UIBrokenBodyPart::StartMove(float vMove, float duration, std::function<void()> onArrived) {
  StartRise(vMove, duration, std::move(onArrived));
}

void UIBrokenBodyPart::StartMoveNew(float fadeDuration, float vMove, float duration,
                                    std::function<void()> onArrived) {
  if (engine::Image* image = m_imageIcon.Get()) {
    engine::Color color = image->GetColor();
    // Alpha is set to 0 before the fade is created, so the icon starts out invisible whatever
    // alpha it had. Without an image the fade is skipped, but the icon still rises and reports
    // arrival.
    color.a = 0.0f;
    image->SetColor(color);
    m_fadeTween.Kill();
    m_fadeTween = engine::Tween::Fade(*image, 1.0f, fadeDuration);
  }
  StartRise(vMove, duration, std::move(onArrived));
}

void UIBrokenBodyPart::StartFadeOut(float fadeDuration, float vMove, float duration,
                                    std::function<void()> onArrived) {
  if (engine::Image* image = m_imageIcon.Get()) {
    // A fade-in that is still running is ended here, or it would pull alpha towards 1 against this
    // fade.
    m_fadeTween.Kill();
    m_fadeTween = engine::Tween::Fade(*image, 0.0f, fadeDuration);
  }
  StartRise(vMove, duration, std::move(onArrived));
}

void UIBrokenBodyPart::KillTweens() {
  m_moveTween.Kill();
  m_fadeTween.Kill();
}

void UIBrokenBodyPart::OnDestroy() {
  KillTweens();
}

}  // namespace game
