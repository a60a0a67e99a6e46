/*
 * Walks the object along its points one physics step at a time. Start settles the first index and
 * records the origin for relative points; FixedUpdate aims, steps, then compares the way to the
 * point before and after the step to decide on arrival. Both read through Position, so origin,
 * target and result share one space.
 */
#include "helper_kit/BasicTranslator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(BasicTranslator) {
  type.Field("m_targetPositions", &BasicTranslator::m_targetPositions);
  type.Field("m_speed", &BasicTranslator::m_speed);
  type.Field("m_startIndex", &BasicTranslator::m_startIndex);
  type.Field("m_epsilon", &BasicTranslator::m_epsilon);
  type.Field("m_localSpace", &BasicTranslator::m_localSpace);
  type.Field("m_relative", &BasicTranslator::m_relative);
}

engine::Vector3 BasicTranslator::Position() const {
  return m_localSpace ? GetTransform().GetLocalPosition() : GetTransform().GetPosition();
}

void BasicTranslator::SetPosition(const engine::Vector3& position) {
  if (m_localSpace) {
    GetTransform().SetLocalPosition(position);
  } else {
    GetTransform().SetPosition(position);
  }
}

void BasicTranslator::Start() {
  const int count = static_cast<int>(m_targetPositions.size());
  // With an empty list this gives 0, which is not a valid index either; FixedUpdate returns before
  // using it.
  m_targetPosIndex = m_startIndex >= 0 && m_startIndex < count ? m_startIndex : 0;
  m_startPos = Position();
}

void BasicTranslator::FixedUpdate() {
  if (m_targetPositions.empty()) {
    return;
  }
  if (m_targetPosIndex >= static_cast<int>(m_targetPositions.size())) {
    m_targetPosIndex = 0;  // the list was shortened since
  }
  engine::Vector3 target = m_targetPositions[static_cast<size_t>(m_targetPosIndex)];
  if (m_relative) {
    target += m_startPos;
  }
  const engine::Vector3 before = Position();
  engine::Vector3 current = before;
  // The threshold is a squared distance, so 0.01 means 0.1 units. At speed 5 with a 0.02 s step
  // the object moves 0.1: from 0.15 away it ends 0.05 away, 0.0025 squared, and snaps.
  if ((target - current).SqrMagnitude() > m_epsilon) {
    current = engine::Vector3::MoveTowards(current, target, m_speed * engine::Time::FixedDeltaTime());
  }
  const engine::Vector3 toTargetBefore = target - before;
  const engine::Vector3 toTargetAfter = target - current;
  const bool close = toTargetAfter.SqrMagnitude() < m_epsilon;
  // Stepping past the point turns the direction to it round; a step that stops short keeps it.
  const bool passed =
      toTargetBefore.SqrMagnitude() > m_epsilon && toTargetAfter.SqrMagnitude() > m_epsilon &&
      engine::Vector3::Dot(toTargetBefore.Normalized(), toTargetAfter.Normalized()) < 1.0f - m_epsilon;
  if (close || passed) {
    current = target;
    // The early return on an empty list keeps this modulo from dividing by zero.
    m_targetPosIndex = (m_targetPosIndex + 1) % static_cast<int>(m_targetPositions.size());
  }
  SetPosition(current);
}

}  // namespace helperkit
