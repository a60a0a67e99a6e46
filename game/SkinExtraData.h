#pragma once

#include <string>

#include "engine/content/Reflect.h"

namespace game {

/// Extra data of one skin, found by the skin's name (the skin record's `m_name`).
struct SkinExtraData {
  PF_RECORD(SkinExtraData)

 public:
  /// Name of the skin this entry belongs to.
  std::string skinName;
  /// Web page opened when the player unlocks the skin by following a link (an absolute http or
  /// https address; the URL opener refuses anything else).
  std::string followLinkUrl;
};

}  // namespace game
