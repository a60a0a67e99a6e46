#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "helper_kit/ui/ISlotItem.h"

namespace game {

/// A slot machine item of the widget gallery: an icon and its name.
class GallerySlotItem final : public helperkit::ISlotItem {
 public:
  GallerySlotItem(std::shared_ptr<engine::Sprite> icon, std::string name)
      : m_icon(std::move(icon)), m_name(std::move(name)) {}
  std::shared_ptr<engine::Sprite> GetIcon() const override { return m_icon; }
  const std::string& Name() const { return m_name; }

 private:
  std::shared_ptr<engine::Sprite> m_icon;
  std::string m_name;
};

}  // namespace game
