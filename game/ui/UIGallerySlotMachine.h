#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Sprite.h"
#include "game/ui/GallerySlotItem.h"
#include "helper_kit/ui/UISlotMachine.h"

namespace game {

/// The widget gallery's slot machine: its reels show the authored icons drawn at random (the
/// game's one random source), and every pick is accepted and announced (OnPicked, with the
/// item's name). Main thread only.
class UIGallerySlotMachine : public helperkit::UISlotMachine {
  PF_COMPONENT(UIGallerySlotMachine, helperkit::UISlotMachine)

 public:
  std::shared_ptr<const helperkit::ISlotItem> GetRandomSlotItem() override;
  bool ChooseSlotItem(const helperkit::ISlotItem& item) override;
  /// Raised with the name of each accepted pick.
  engine::Signal<const std::string&>& OnPicked() { return m_onPicked; }

  /// Authored: the icons and, by the same index, their names.
  std::vector<std::shared_ptr<engine::Sprite>> m_icons;
  std::vector<std::string> m_names;

  void Awake() override;

 private:
  std::vector<std::shared_ptr<const GallerySlotItem>> m_items;
  engine::Signal<const std::string&> m_onPicked;
};

}  // namespace game
