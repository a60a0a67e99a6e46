#pragma once

#include <memory>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/render/Sprite.h"

namespace ads {

/// One of the game's own advertisements, shown by the simulated ad service in place of a
/// network's: a picture of something in the game, its name and one short line about it.
struct AdHouseCard {
  PF_RECORD(AdHouseCard)

 public:
  /// The picture; null shows the card without one.
  std::shared_ptr<engine::Sprite> m_picture;
  /// What the card is about ("Golden").
  std::string m_name;
  /// One short line ("New skin in the shop!").
  std::string m_line;
};

}  // namespace ads
