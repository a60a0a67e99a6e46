#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace helperkit {

/// Shows the string table's text of one key on a Text (LocalizationSystem::GetString), and
/// shows it again whenever the language changes, so an open window changes language at once.
/// Without a string table, or for a key the table lacks, the text shows the key. Put it beside
/// the Text it fills (or point m_text at one). Main thread only.
class UILocalizedText : public engine::Component {
  PF_COMPONENT(UILocalizedText, engine::Component)

 public:
  /// Sets the text from the current language now.
  void Apply();

  /// Authored: the string table's key.
  std::string m_key;
  /// Authored, optional: the text to fill; the Text on the same object when empty.
  engine::Ref<engine::Text> m_text;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace helperkit
