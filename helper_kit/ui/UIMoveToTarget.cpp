/*
 * Flies a UI element along curves to a target that may itself move. Create fixes the start
 * position and sets the timer to zero, and Update does nothing before that. Each later Update
 * works out position and scale afresh from the start, the target's current position and the
 * elapsed time, so nothing accumulates from frame to frame.
 */
#include "helper_kit/ui/UIMoveToTarget.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIMoveToTarget) {
  type.Field("m_duration", &UIMoveToTarget::m_duration);
  type.Field("m_curveHorizontalScale", &UIMoveToTarget::m_curveHorizontalScale);
  type.Field("m_curveHorizontal", &UIMoveToTarget::m_curveHorizontal);
  type.Field("m_curveInterpolate", &UIMoveToTarget::m_curveInterpolate);
  type.Field("m_imgScaleMultiplier", &UIMoveToTarget::m_imgScaleMultiplier);
  type.Field("m_curveImageScale", &UIMoveToTarget::m_curveImageScale);
  type.Field("m_randomSign", &UIMoveToTarget::m_randomSign);
  type.Field("m_destroyIfReachedTarget", &UIMoveToTarget::m_destroyIfReachedTarget);
  type.Field("m_spawnDeviation", &UIMoveToTarget::m_spawnDeviation);
}

void UIMoveToTarget::Create(engine::Transform* target) {
  m_target = target;
  engine::Random& random = engine::Random::Global();
  const float dx = random.Range(-m_spawnDeviation.x, m_spawnDeviation.x);
  const float dy = random.Range(-m_spawnDeviation.y, m_spawnDeviation.y);
  m_startPosition = GetTransform().GetPosition() + engine::Vector3(dx, dy, 0.0f);
  GetTransform().SetPosition(m_startPosition);
  const float scale = m_curveImageScale.Evaluate(0.0f) * m_imgScaleMultiplier;
  GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
  m_timer = 0.0f;
  if (m_randomSign) {
    m_sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  }
}

bool UIMoveToTarget::HasReachedTarget() const {
  const engine::Transform* target = m_target.Get();
  return target == nullptr || (GetTransform().GetPosition() - target->GetPosition()).SqrMagnitude() < 1e-4f;
}

void UIMoveToTarget::Update() {
  // A null target counts as reached, so without this check an element still waiting for Create
  // could be removed on its first Update.
  if (m_timer == -1.0f) {
    return;
  }
  // Tested before the move, so an arrival is noticed one Update later. The sideways swing is part
  // of the measured position: the path curve must end at 1 and the swing close to 0 for the
  // distance test to pass.
  if (m_destroyIfReachedTarget && HasReachedTarget()) {
    if (UIManager* manager = UIManager::InstanceBase()) {
      manager->RemoveUIElement(this);
    } else {
      engine::Destroy(&GetGameObject());
    }
    return;
  }
  const engine::Transform* target = m_target.Get();
  if (target == nullptr) {
    return;
  }
  m_timer += engine::Time::UnscaledDeltaTime();
  const float t = m_duration > 0.0f ? std::clamp(m_timer / m_duration, 0.0f, 1.0f) : 1.0f;
  const float along = std::clamp(m_curveInterpolate.Evaluate(t), 0.0f, 1.0f);
  // The target's position now: flyers follow a moving target.
  engine::Vector3 position = m_startPosition + (target->GetPosition() - m_startPosition) * along;
  // With start x 100, target x 500, `along` 0.5, a swing value of 0.2, scale 300 and sign -1, x is
  // 300 - 60 = 240.
  position.x += m_curveHorizontal.Evaluate(t) * m_curveHorizontalScale * m_sign;
  GetTransform().SetPosition(position);
  const float scale = m_curveImageScale.Evaluate(t) * m_imgScaleMultiplier;
  GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace helperkit
