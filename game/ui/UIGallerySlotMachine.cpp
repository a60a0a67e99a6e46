/*
 * Wraps the authored icons and names as slot items, which the base class draws from at random and
 * hands back once picked. The items are built once, in Awake.
 */
#include "game/ui/UIGallerySlotMachine.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"

namespace game {

PF_DEFINE_COMPONENT(UIGallerySlotMachine) {
  type.Field("m_icons", &UIGallerySlotMachine::m_icons);
  type.Field("m_names", &UIGallerySlotMachine::m_names);
}

void UIGallerySlotMachine::Awake() {
  for (size_t i = 0; i < m_icons.size(); ++i) {
    // With 5 icons and 3 names, the last two items are called "3" and "4".
    m_items.push_back(
        std::make_shared<GallerySlotItem>(m_icons[i], i < m_names.size() ? m_names[i] : std::to_string(i)));
  }
  // The base draws the first items while it sets up.
  helperkit::UISlotMachine::Awake();
}

std::shared_ptr<const helperkit::ISlotItem> UIGallerySlotMachine::GetRandomSlotItem() {
  // Without icons there is no valid index to draw.
  if (m_items.empty()) {
    return nullptr;
  }
  return m_items[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(m_items.size())))];
}

bool UIGallerySlotMachine::ChooseSlotItem(const helperkit::ISlotItem& item) {
  const auto* picked = dynamic_cast<const GallerySlotItem*>(&item);
  // An item of another type is still accepted, but announced with an empty name.
  m_onPicked.Invoke(picked != nullptr ? picked->Name() : std::string());
  return true;
}

}  // namespace game
