/*
 * Translates between key codes and their script names in both directions. KeyCodeName is the
 * single source: it looks in a table of special keys, then computes digits and letters from their
 * offset in the enum. KeyCodeFromName has no table of its own but tries each key's name, so the
 * two directions cannot disagree.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct KeyNameEntry {
  KeyCode key;
  std::string_view name;
};

// Every key that is neither a digit nor a letter needs an entry. Without one its name would be
// empty, and KeyCodeFromName would match it to an empty string. Names must be lower case, because
// lookups are lowered first.
constexpr KeyNameEntry kKeyNames[] = {
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Delete, "delete"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::LeftShift, "lshift"},
    {KeyCode::RightShift, "rshift"},
    {KeyCode::LeftControl, "lctrl"},
    {KeyCode::RightControl, "rctrl"},
    {KeyCode::LeftAlt, "lalt"},
    {KeyCode::RightAlt, "ralt"},
    {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},
    {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"},
    {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"},
    {KeyCode::F8, "f8"},
    {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"},
    {KeyCode::F12, "f12"},
};

constexpr std::string_view kKeyDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kKeyLetterNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                "s", "t", "u", "v", "w", "x", "y", "z"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  for (const KeyNameEntry& e : kKeyNames) {
    if (e.key == key) {
      return e.name;
    }
  }
  // Relies on the enum keeping digits and letters contiguous and in order: Alpha7 minus Alpha0 is
  // 7, which picks "7".
  int k = static_cast<int>(key);
  if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9)) {
    return kKeyDigitNames[k - static_cast<int>(KeyCode::Alpha0)];
  }
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) {
    return kKeyLetterNames[k - static_cast<int>(KeyCode::A)];
  }
  return "";
}

KeyCode KeyCodeFromName(std::string_view name) {
  std::string lower;
  for (char c : name) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Starts at 1 to skip None, whose name is empty, so an empty name falls through to None.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    if (KeyCodeName(static_cast<KeyCode>(k)) == lower) {
      return static_cast<KeyCode>(k);
    }
  }
  return KeyCode::None;
}

}  // namespace engine
