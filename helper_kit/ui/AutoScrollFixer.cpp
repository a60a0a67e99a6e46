/*
 * Holds a scroll rectangle at a stored normalised position while a timer runs, by writing the
 * chosen axes again in every Update until the timer has elapsed.
 */
#include "helper_kit/ui/AutoScrollFixer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/ScrollRect.h"

namespace helperkit {

PF_DEFINE_COMPONENT(AutoScrollFixer) {
  type.Field("m_fixHorizontal", &AutoScrollFixer::m_fixHorizontal);
  type.Field("m_fixVertical", &AutoScrollFixer::m_fixVertical);
  type.Field("m_horizontalNormalizedPosition", &AutoScrollFixer::m_horizontalNormalizedPosition);
  type.Field("m_verticalNormalizedPosition", &AutoScrollFixer::m_verticalNormalizedPosition);
  type.Field("m_duration", &AutoScrollFixer::m_duration);
}

void AutoScrollFixer::Awake() {
  m_scrollRect = GetComponent<engine::ScrollRect>();
}

void AutoScrollFixer::Update() {
  m_timer.UpdateUnscaled();
  if (m_timer.State() == TimerState::Disabled) {
    return;
  }
  if (engine::ScrollRect* scroll = m_scrollRect.Get()) {
    if (m_fixHorizontal) {
      scroll->SetHorizontalNormalizedPosition(m_horizontalNormalizedPosition);
    }
    if (m_fixVertical) {
      scroll->SetVerticalNormalizedPosition(m_verticalNormalizedPosition);
    }
  }
  // Tested after the writes, so the frame in which the time runs out still sets the position once
  // more.
  if (m_timer.Elapsed()) {
    m_timer.Stop();
  }
}

}  // namespace helperkit
