/*
 * Runs a window of reels that spin on real time, come to rest one column after another and let the
 * player pick a result. Awake gives each column a slot from its centre image and one from its
 * spare; OnEnable fills them with random items and starts the spin timer. Update moves the slots,
 * and when that timer elapses BeginStopping marks the slot that will land in each column and
 * releases column 0. Once all slots rest, the column buttons appear, and a click goes through
 * OnClickedColumn to ChooseSlot, which deactivates the window if the item is accepted.
 */
#include "helper_kit/ui/UISlotMachine.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UISlotMachine) {
  type.Field("m_speed", &UISlotMachine::m_speed);
  type.Field("m_reverse", &UISlotMachine::m_reverse);
  type.Field("m_duration", &UISlotMachine::m_duration);
  type.Field("m_slotStopDelay", &UISlotMachine::m_slotStopDelay);
  type.Field("m_topImages", &UISlotMachine::m_topImages);
  type.Field("m_slotImages", &UISlotMachine::m_slotImages);
  type.Field("m_bottomImages", &UISlotMachine::m_bottomImages);
  type.Field("m_slotButtons", &UISlotMachine::m_slotButtons);
}

namespace {

// Null for a missing image or one whose transform is not a RectTransform; a Slot then reports
// position zero and ignores moves.
engine::RectTransform* UISlotMachineRect(const engine::Image* image) {
  return image != nullptr ? dynamic_cast<engine::RectTransform*>(&image->GetGameObject().GetTransform())
                          : nullptr;
}

float UISlotMachineY(const engine::Ref<engine::Image>& image) {
  const engine::RectTransform* rect = UISlotMachineRect(image.Get());
  return rect != nullptr ? rect->GetAnchoredPosition().y : 0.0f;
}

}  // namespace

UISlotMachine::Slot::Slot(engine::Image* image, int columnIndex)
    : m_image(image), m_columnIndex(columnIndex), m_rectTransform(UISlotMachineRect(image)) {
  if (image != nullptr) {
    image->SetSprite(nullptr);
  }
  m_lastPosition = Position();
}

engine::Vector2 UISlotMachine::Slot::Position() const {
  const engine::RectTransform* rect = m_rectTransform.Get();
  return rect != nullptr ? rect->GetAnchoredPosition() : engine::Vector2();
}

// Remembers the position held just before this call. A wrap-around sets the position twice, so
// afterwards the remembered one is the point past the limit.
void UISlotMachine::Slot::SetPosition(engine::Vector2 position) {
  m_lastPosition = Position();
  if (engine::RectTransform* rect = m_rectTransform.Get()) {
    rect->SetAnchoredPosition(position);
  }
}

void UISlotMachine::Slot::SetItem(std::shared_ptr<const ISlotItem> item) {
  m_item = std::move(item);
  if (engine::Image* image = m_image.Get()) {
    image->SetSprite(m_item != nullptr ? m_item->GetIcon() : nullptr);
  }
}

void UISlotMachine::Awake() {
  UIWindow::Awake();
  KitAssert::Check(m_topImages.size() == NUM_SLOTS && m_slotImages.size() == NUM_SLOTS &&
                   m_bottomImages.size() == NUM_SLOTS);
  KitAssert::Check(m_speed >= 0.0f && m_duration > 0.0f);
  m_state = State::Spinning;
  m_timer = Timer();
  m_slotStopTimer = Timer();
  m_slotStopColumn = 0;
  // The first column's images set the three heights for all columns. The limits lie OFFSET_Y
  // beyond the top and bottom images, and slots wrap around there.
  if (!m_topImages.empty() && !m_slotImages.empty() && !m_bottomImages.empty()) {
    m_topPositionY = UISlotMachineY(m_topImages[0]) + OFFSET_Y;
    m_centerPositionY = UISlotMachineY(m_slotImages[0]);
    m_bottomPositionY = UISlotMachineY(m_bottomImages[0]) - OFFSET_Y;
  }
  for (size_t i = 0; i < m_slotImages.size(); ++i) {
    m_slots.emplace_back(m_slotImages[i].Get(), static_cast<int>(i));
  }
  // The spare of each reel comes in from the side the reels move away from.
  const std::vector<engine::Ref<engine::Image>>& spares = m_reverse ? m_bottomImages : m_topImages;
  const std::vector<engine::Ref<engine::Image>>& hidden = m_reverse ? m_topImages : m_bottomImages;
  for (const engine::Ref<engine::Image>& image : hidden) {
    if (engine::Image* i = image.Get()) {
      i->GetGameObject().SetActive(false);
    }
  }
  for (size_t i = 0; i < spares.size(); ++i) {
    m_slots.emplace_back(spares[i].Get(), static_cast<int>(i));
  }
  for (size_t i = 0; i < m_slotButtons.size(); ++i) {
    if (engine::Button* button = m_slotButtons[i].Get()) {
      button->GetGameObject().SetActive(false);
      const int column = static_cast<int>(i);
      button->OnClick().Add(this, [this, column] { OnClickedColumn(column); });
    }
  }
  // Set last, because StartSpinning needs the slots built above; OnEnable does not spin before
  // that.
  m_awake = true;
}

void UISlotMachine::OnEnable() {
  UIWindow::OnEnable();
  if (m_awake) {
    StartSpinning();
  }
}

// Resets states, timers and items but leaves the slots where they are, so a new spin goes on from
// the last resting positions.
void UISlotMachine::StartSpinning() {
  m_state = State::Spinning;
  m_timer.Start(m_duration, true);
  m_slotStopTimer.Stop();
  m_slotStopColumn = 0;
  for (Slot& slot : m_slots) {
    slot.SetItem(GetRandomSlotItem());
    slot.state = SlotState::Spinning;
    slot.stopAtCenter = false;
  }
  // Restarts the clock, so the first Update does not move the reels by the time the window spent
  // disabled.
  m_lastRealTime = engine::Time::RealtimeSinceStartup();
}

// The pointers lead into m_slots and stay valid as long as no slot is added or removed.
std::vector<const UISlotMachine::Slot*> UISlotMachine::GetSlotsInColumn(int columnIndex) const {
  std::vector<const Slot*> column;
  for (const Slot& slot : m_slots) {
    if (slot.ColumnIndex() == columnIndex) {
      column.push_back(&slot);
    }
  }
  return column;
}

// Null until all of the column's slots have stopped, and also for a column without slots. The item
// remains owned by its slot, so the pointer must not be kept past the next spin.
const ISlotItem* UISlotMachine::GetResultSlot(int columnIndex) const {
  const Slot* nearest = nullptr;
  for (const Slot* slot : GetSlotsInColumn(columnIndex)) {
    if (slot->state != SlotState::Stopped) {
      return nullptr;
    }
    if (nearest == nullptr ||
        GetDistanceToCenter(slot->Position().y) < GetDistanceToCenter(nearest->Position().y)) {
      nearest = slot;
    }
  }
  return nearest != nullptr ? nearest->Item().get() : nullptr;
}

void UISlotMachine::ChooseSlot(const Slot& slot) {
  KitAssert::Check(m_state == State::Stopped);
  // A refused item leaves the state at Stopped, so the player can choose again; an accepted one
  // changes it, and later clicks are ignored.
  if (m_state != State::Stopped || slot.Item() == nullptr || !ChooseSlotItem(*slot.Item())) {
    return;
  }
  m_state = State::ChosenBuff;
  if (UIManager* manager = UIManager::InstanceBase()) {
    manager->DeactivateUIElement(this);
  }
}

void UISlotMachine::OnClickedColumn(int columnIndex) {
  if (m_state != State::Stopped) {
    return;
  }
  const Slot* nearest = nullptr;
  for (const Slot* slot : GetSlotsInColumn(columnIndex)) {
    if (nearest == nullptr ||
        GetDistanceToCenter(slot->Position().y) < GetDistanceToCenter(nearest->Position().y)) {
      nearest = slot;
    }
  }
  if (nearest != nullptr) {
    ChooseSlot(*nearest);
  }
}

float UISlotMachine::GetDistanceToCenter(float positionY) const {
  return std::fabs(positionY - m_centerPositionY);
}

bool UISlotMachine::AllSlotsStopped() const {
  for (const Slot& slot : m_slots) {
    if (slot.state != SlotState::Stopped) {
      return false;
    }
  }
  return true;
}

void UISlotMachine::Update() {
  UIWindow::Update();
  const float now = engine::Time::RealtimeSinceStartup();
  const float dt = now - m_lastRealTime;
  m_timer.UpdateRealTime();
  m_slotStopTimer.UpdateRealTime();
  if (m_state == State::Spinning) {
    // Slots move before the timers are examined, so a column released in this Update first looks
    // for its landing in the next one.
    for (Slot& slot : m_slots) {
      MoveSlot(slot, dt);
    }
    if (m_timer.Elapsed()) {
      m_timer.Stop();
      BeginStopping();
    }
    // The delay is a minimum: the next column is released only when the delay has elapsed and the
    // current column is at rest. Stepping past the last column finds no slots, which ends the
    // sequence.
    if (m_slotStopTimer.Elapsed()) {
      bool columnStopped = true;
      for (const Slot* slot : GetSlotsInColumn(m_slotStopColumn)) {
        columnStopped = columnStopped && slot->state == SlotState::Stopped;
      }
      if (columnStopped) {
        ++m_slotStopColumn;
        SetColumnStopping(m_slotStopColumn);
        if (!GetSlotsInColumn(m_slotStopColumn).empty()) {
          m_slotStopTimer.Start(m_slotStopDelay, true);
        } else {
          m_slotStopTimer.Stop();
        }
      }
    }
    if (AllSlotsStopped()) {
      m_state = State::Stopped;
      for (const engine::Ref<engine::Button>& button : m_slotButtons) {
        if (engine::Button* b = button.Get()) {
          b->GetGameObject().SetActive(true);
        }
      }
    }
  }
  m_lastRealTime = now;
}

// Picks the landing slot of each column: the closest one above the centre, or the closest overall
// if none is above. With the centre at 0 and slots at 120 and -80, the one at 120 is marked
// although -80 is nearer; on a downward reel it is the next to cross.
void UISlotMachine::BeginStopping() {
  for (int column = 0; column < NUM_SLOTS; ++column) {
    Slot* above = nullptr;
    Slot* nearest = nullptr;
    for (Slot& slot : m_slots) {
      if (slot.ColumnIndex() != column) {
        continue;
      }
      const float y = slot.Position().y;
      if (y > m_centerPositionY &&
          (above == nullptr || GetDistanceToCenter(y) < GetDistanceToCenter(above->Position().y))) {
        above = &slot;
      }
      if (nearest == nullptr || GetDistanceToCenter(y) < GetDistanceToCenter(nearest->Position().y)) {
        nearest = &slot;
      }
    }
    if (Slot* chosen = above != nullptr ? above : nearest) {
      chosen->stopAtCenter = true;
    }
  }
  m_slotStopColumn = 0;
  SetColumnStopping(0);
  m_slotStopTimer.Start(m_slotStopDelay, true);
}

void UISlotMachine::SetColumnStopping(int column) {
  for (Slot& slot : m_slots) {
    if (slot.ColumnIndex() == column) {
      slot.state = SlotState::Stopping;
    }
  }
}

// Moves one slot by speed times elapsed time, down unless reversed, then wraps it or brings it to
// rest. At speed 1000 and 0.02 seconds the step is 20, so a marked slot 15 above the centre would
// end 5 below it and is set exactly on the centre instead.
void UISlotMachine::MoveSlot(Slot& slot, float dt) {
  if (slot.state == SlotState::Stopped) {
    return;
  }
  engine::Vector2 position = slot.Position();
  const float before = position.y;
  position.y += (m_reverse ? 1.0f : -1.0f) * m_speed * dt;
  slot.SetPosition(position);
  // Items change only here, at the far ends of the reel. The comparisons are strict, so a slot
  // placed exactly on a limit does not wrap straight back.
  if (position.y > m_topPositionY) {
    slot.SetPosition(engine::Vector2(position.x, m_bottomPositionY));
    slot.SetItem(GetRandomSlotItem());
  } else if (position.y < m_bottomPositionY) {
    slot.SetPosition(engine::Vector2(position.x, m_topPositionY));
    slot.SetItem(GetRandomSlotItem());
  }
  if (slot.state != SlotState::Stopping) {
    return;
  }
  const float now = slot.Position().y;
  // The move itself, not the wrap-around jump, must have crossed the centre row.
  const bool crossed = m_reverse ? (position.y > m_centerPositionY && before < m_centerPositionY)
                                 : (position.y < m_centerPositionY && before > m_centerPositionY);
  // After a wrap the slot's height differs from the computed one, which rules out a landing in
  // that step.
  if (slot.stopAtCenter && crossed && now == position.y) {
    slot.SetPosition(engine::Vector2(position.x, m_centerPositionY));
    slot.state = SlotState::Stopped;
    OnSlotStopped();
    return;
  }
  // A slot that is not landing itself stops once another slot of its column is within EPSILON of
  // the centre, and goes to the limit on its own side.
  for (const Slot& other : m_slots) {
    if (&other != &slot && other.ColumnIndex() == slot.ColumnIndex() &&
        GetDistanceToCenter(other.Position().y) < EPSILON) {
      // The reel has come to rest: its spare is parked out of sight.
      slot.SetPosition(
          engine::Vector2(position.x, now < m_centerPositionY ? m_bottomPositionY : m_topPositionY));
      slot.state = SlotState::Stopped;
      return;
    }
  }
}

}  // namespace helperkit
