#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "helper_kit/BaseEvent.h"

namespace helperkit {

class UIWindow;

/// A window opens (is enabled) or starts to close; delivered at once.
class UIWindowStateEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 3807504320u;

  UIWindowStateEvent() : BaseEvent(ID) {}
  UIWindowStateEvent(bool isOpening_, bool soundsEnabled_, std::string windowName_,
                     engine::Ref<UIWindow> window_)
      : BaseEvent(ID),
        isOpening(isOpening_),
        soundsEnabled(soundsEnabled_),
        windowName(std::move(windowName_)),
        window(window_) {}

  /// True when the window opens, false when it starts to close.
  bool isOpening = false;
  /// Whether the window plays its open and close sounds.
  bool soundsEnabled = false;
  /// The window's scene-object name ("Wnd_SkinSelection").
  std::string windowName;
  /// The window; set on opening only.
  engine::Ref<UIWindow> window;
};

}  // namespace helperkit
