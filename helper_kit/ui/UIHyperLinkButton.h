#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace helperkit {

/// A button that opens a web address through the platform's URL opener (which accepts only
/// http and https addresses). Main thread only.
class UIHyperLinkButton : public engine::Component {
  PF_COMPONENT(UIHyperLinkButton, engine::Component)

 public:
  /// Opens `m_URL` unless it is empty; a refused address logs the warning
  /// "link not opened: <address>".
  void OnClicked();
  /// Shows `label` on the button's text (the first Text below it).
  void SetLabel(const std::string& label);

  /// Authored, or set by the consent window: the address opened.
  std::string m_URL;
  /// Authored: the button (this object's when empty).
  engine::Ref<engine::Button> m_button;

  void Awake() override;
};

}  // namespace helperkit
