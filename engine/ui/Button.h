#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Stand-in for the interactive UI's button until that lands: a click signal. Replaced by the
/// engine's own.
class Button : public Selectable {
  PF_COMPONENT(Button, Selectable)

 public:
  Signal<>& OnClick() { return m_onClick; }

 private:
  Signal<> m_onClick;
};

}  // namespace engine
