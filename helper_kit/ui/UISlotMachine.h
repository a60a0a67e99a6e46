#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/ISlotItem.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {

/// A window of three reels of icons that spin vertically, stop one column after another on an
/// item each, and then let the player pick one of the three stopped items by tapping its column.
/// A derived window supplies the items (GetRandomSlotItem) and decides what a pick means
/// (ChooseSlotItem); an accepted pick closes the window through the UI manager.
///
/// Each reel is two images: the one on the centre row and a spare above it (below it when the
/// reels run upwards) that wraps around past the authored top and bottom rows. All motion follows
/// the real-time clock, so the machine spins at full speed while the game is paused. Enabling it
/// spins again. Main thread only.
class UISlotMachine : public UIWindow {
  PF_COMPONENT(UISlotMachine, UIWindow)

 public:
  static constexpr int NUM_SLOTS = 3;
  /// How close to the centre row counts as on it (anchored units).
  static constexpr float EPSILON = 0.01f;
  /// Margin beyond the top and bottom rows where the images wrap round (anchored units).
  static constexpr float OFFSET_Y = 2.0f;

  enum class State : int32_t { Spinning = 0, Stopped = 1, ChosenBuff = 2 };
  enum class SlotState : int32_t { Spinning = 0, Stopping = 1, Stopped = 2 };

  /// One reel image and the item it shows.
  class Slot {
   public:
    Slot(engine::Image* image, int columnIndex);
    engine::Vector2 Position() const;
    /// Moves the image; the old position is kept as LastPosition.
    void SetPosition(engine::Vector2 position);
    engine::Vector2 LastPosition() const { return m_lastPosition; }
    const std::shared_ptr<const ISlotItem>& Item() const { return m_item; }
    /// Shows the item's icon.
    void SetItem(std::shared_ptr<const ISlotItem> item);
    int ColumnIndex() const { return m_columnIndex; }
    engine::Image* GetImage() const { return m_image.Get(); }

    SlotState state = SlotState::Spinning;
    /// This is the slot of its column that stops on the centre row.
    bool stopAtCenter = false;

   private:
    engine::Ref<engine::Image> m_image;
    std::shared_ptr<const ISlotItem> m_item;
    int m_columnIndex = 0;
    engine::Ref<engine::RectTransform> m_rectTransform;
    engine::Vector2 m_lastPosition;
  };

  /// An item to show on a reel (required of the derived window).
  virtual std::shared_ptr<const ISlotItem> GetRandomSlotItem() = 0;
  /// Acts on the picked item; true when it was accepted (required of the derived window).
  virtual bool ChooseSlotItem(const ISlotItem& item) = 0;
  /// Spins every reel anew with new items for `m_duration` seconds of real time.
  virtual void StartSpinning();
  /// Called when a slot stops on the centre row; nothing here.
  virtual void OnSlotStopped() {}

  State GetState() const { return m_state; }
  /// The six slots: the three centre slots, then the three spares.
  const std::vector<Slot>& GetCurrentSlots() const { return m_slots; }
  /// The slots of column `columnIndex`, in list order.
  std::vector<const Slot*> GetSlotsInColumn(int columnIndex) const;
  /// The item the column has stopped on; null while any slot of the column still moves.
  const ISlotItem* GetResultSlot(int columnIndex) const;
  /// Picks `slot` (only while Stopped): an accepted pick makes the machine ChosenBuff and closes
  /// the window.
  void ChooseSlot(const Slot& slot);
  /// The pick of column `columnIndex`'s button: its slot nearest the centre row, only while
  /// Stopped.
  void OnClickedColumn(int columnIndex);
  float GetDistanceToCenter(float positionY) const;
  bool AllSlotsStopped() const;
  float CenterPositionY() const { return m_centerPositionY; }
  float TopPositionY() const { return m_topPositionY; }
  float BottomPositionY() const { return m_bottomPositionY; }

  // ---- Authored ----
  /// Reel speed, anchored units per second (at least 0).
  float m_speed = 600.0f;
  /// The reels run upwards instead of downwards.
  bool m_reverse = false;
  /// Seconds of spinning before the columns begin to stop (above 0).
  float m_duration = 1.5f;
  /// Seconds between the stops of successive columns.
  float m_slotStopDelay = 0.5f;
  /// Icon images of the top, centre and bottom rows, columns 0 to 2.
  std::vector<engine::Ref<engine::Image>> m_topImages;
  std::vector<engine::Ref<engine::Image>> m_slotImages;
  std::vector<engine::Ref<engine::Image>> m_bottomImages;
  /// Button i picks column i; shown once the reels have stopped.
  std::vector<engine::Ref<engine::Button>> m_slotButtons;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void MoveSlot(Slot& slot, float dt);
  void BeginStopping();
  void SetColumnStopping(int column);

  std::vector<Slot> m_slots;
  float m_topPositionY = 0.0f;
  float m_centerPositionY = 0.0f;
  float m_bottomPositionY = 0.0f;
  State m_state = State::Spinning;
  Timer m_timer;
  Timer m_slotStopTimer;
  int m_slotStopColumn = 0;
  float m_lastRealTime = 0.0f;
  bool m_awake = false;
};

}  // namespace helperkit
