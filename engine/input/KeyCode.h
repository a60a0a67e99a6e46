#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Keys the game can read. Letters and digits are contiguous so they can be computed.
enum class KeyCode : int32_t {
  None = 0,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Count
};

/// Lower-case script name of a key ("space", "escape", "a", "f1", "0", "up"); "" for None.
std::string_view KeyCodeName(KeyCode key);
/// The key of a script name (case-insensitive); KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
