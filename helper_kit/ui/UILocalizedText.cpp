/*
 * Keeps a text filled from the string table: Awake finds the text and subscribes to language
 * changes, and Apply runs on every enable and every change.
 */
#include "helper_kit/ui/UILocalizedText.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/LocalizationSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UILocalizedText) {
  type.Field("m_key", &UILocalizedText::m_key);
  type.Field("m_text", &UILocalizedText::m_text);
}

void UILocalizedText::Awake() {
  if (m_text.IsEmpty()) {
    m_text = GetGameObject().GetComponent<engine::Text>();
  }
  LocalizationSystem::OnLanguageChanged().Add(this, [this] { Apply(); });
}

void UILocalizedText::OnEnable() {
  Apply();
}

void UILocalizedText::Apply() {
  // With an empty key the text keeps what it already shows.
  if (engine::Text* text = m_text.Get(); text != nullptr && !m_key.empty()) {
    text->SetText(LocalizationSystem::GetString(m_key));
  }
}

}  // namespace helperkit
