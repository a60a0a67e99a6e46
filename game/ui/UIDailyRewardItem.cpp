/*
 * Applies what the window decides for one day slot to the authored objects. Each setter skips a
 * reference that doesn't resolve, so a slot may leave out its caption, its highlight or some of
 * its looks.
 */
#include "game/ui/UIDailyRewardItem.h"

#include "engine/content/TypeBuilder.h"
#include "game/currency/RewardDisplay.h"

namespace game {

PF_DEFINE_COMPONENT(UIDailyRewardItem) {
  type.Field("m_stateObjs", &UIDailyRewardItem::m_stateObjs);
  type.Field("m_highlightObj", &UIDailyRewardItem::m_highlightObj);
  type.Field("m_textDay", &UIDailyRewardItem::m_textDay);
  type.Field("m_rewardDisplay", &UIDailyRewardItem::m_rewardDisplay);
}

void UIDailyRewardItem::SetState(DailyRewardItemState state) {
  m_state = state;
  // Hiding all looks before showing one means that an object listed under two states still ends up
  // visible.
  for (const engine::Ref<engine::GameObject>& look : m_stateObjs) {
    if (engine::GameObject* object = look.Get()) {
      object->SetActive(false);
    }
  }
  // The enum's numeric value picks the look, so the authored list must follow the enum's order. A
  // state past the end of the list leaves every look hidden.
  const auto index = static_cast<size_t>(state);
  if (index < m_stateObjs.size()) {
    if (engine::GameObject* object = m_stateObjs[index].Get()) {
      object->SetActive(true);
    }
  }
}

void UIDailyRewardItem::SetHighlighted(bool highlighted) {
  if (engine::GameObject* object = m_highlightObj.Get()) {
    object->SetActive(highlighted);
  }
}

bool UIDailyRewardItem::IsHighlighted() const {
  const engine::GameObject* object = m_highlightObj.Get();
  return object != nullptr && object->IsActiveSelf();
}

void UIDailyRewardItem::SetDayText(const std::string& text) {
  if (engine::Text* caption = m_textDay.Get()) {
    caption->SetText(text);
  }
}

std::string UIDailyRewardItem::GetDayText() const {
  const engine::Text* caption = m_textDay.Get();
  return caption != nullptr ? caption->GetText() : std::string();
}

}  // namespace game
