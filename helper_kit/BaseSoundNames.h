/*
 * Named string constants that serve as lookup keys for sounds, each holding exactly its own name
 * as text. The deleted constructor keeps the class a mere scope.
 */
#pragma once

#include <string_view>

namespace helperkit {

/// The helper library's standard sound identifiers.
class BaseSoundNames {
 public:
  BaseSoundNames() = delete;

  // The views point at string literals, so they stay valid for the whole run. ButtonSoundHandler
  // spells its two identifiers out itself, so a change of text here does not reach it.
  static constexpr std::string_view open_messagebox_error = "open_messagebox_error";
  static constexpr std::string_view open_messagebox_info = "open_messagebox_info";
  static constexpr std::string_view open_window = "open_window";
  static constexpr std::string_view close_window_or_messagebox = "close_window_or_messagebox";
  static constexpr std::string_view button_click = "button_click";
  static constexpr std::string_view button_click_error = "button_click_error";
  static constexpr std::string_view toggle = "toggle";
  static constexpr std::string_view button_click_release = "button_click_release";
  static constexpr std::string_view skin_unlock = "skin_unlock";
  static constexpr std::string_view skin_equip = "skin_equip";
  static constexpr std::string_view skin_unlock_random_tick = "skin_unlock_random_tick";
  static constexpr std::string_view currency_added_tick = "currency_added_tick";
};

}  // namespace helperkit
