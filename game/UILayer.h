#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// The game's UI layer numbers for the UI manager; a higher layer is drawn above a lower one.
enum class UILayer : int32_t {
  /// The dimming background behind pop-ups.
  BlackBackground = -1,
  /// The HUD and ordinary screens.
  Default = 0,
  /// Pop-up windows.
  PopupWindow = 1,
  /// Message boxes.
  MessageBox = 2,
  /// The consent window and the consent banner.
  PrivacyPolicy = 3,
  /// Debug UI.
  Debug = 4,
};
PF_ENUM(UILayer, BlackBackground, Default, PopupWindow, MessageBox, PrivacyPolicy, Debug)

}  // namespace game
