/*
 * Turns text keys into translated texts through one live instance, which the static functions
 * reach by way of s_instance. Awake registers that instance and fills one table per language from
 * the authored assets; without a registered instance a look-up falls back to the key. Changing the
 * language only switches the table GetString reads and raises a signal, so texts already shown
 * change when their subscribers look them up again.
 */
#include "helper_kit/LocalizationSystem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"

namespace helperkit {

PF_DEFINE_COMPONENT(LocalizationSystem) {
  type.Field("m_englishData", &LocalizationSystem::m_englishData);
  type.Field("m_germanData", &LocalizationSystem::m_germanData);
}

engine::Ref<LocalizationSystem> LocalizationSystem::s_instance;

void LocalizationSystem::Awake() {
  // A second instance leaves before Init, so its own tables stay empty and the first one keeps
  // serving.
  if (s_instance.Get() != nullptr && s_instance.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  s_instance = this;
  if (GetTransform().GetParent() == nullptr) {
    engine::DontDestroyOnLoad(&GetGameObject());
  }
  Init();
}

void LocalizationSystem::OnDestroy() {
  // A rejected duplicate gets here too; without this test it would clear the reference to the
  // instance still serving.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void LocalizationSystem::Init() {
  AddLanguage(LocalizationLanguage::English, m_englishData.get());
  AddLanguage(LocalizationLanguage::German, m_germanData.get());
}

void LocalizationSystem::AddLanguage(LocalizationLanguage language, const LocalizationData* data) {
  if (language != LocalizationLanguage::English && language != LocalizationLanguage::German) {
    engine::Log::Warning("unknown localization language");
    return;
  }
  if (data == nullptr) {
    engine::Log::Warning("localization table missing");
    return;
  }
  Table& table = m_tables[language];
  for (const LocalizedString& entry : data->localizedStrings) {
    // A repeated key must not cost the rest of the table: the first text stays.
    if (!table.emplace(entry.key, entry.value).second) {
      engine::Log::Warning("duplicate localization key: " + entry.key);
    }
  }
}

void LocalizationSystem::FindLocalizedString(LocalizationLanguage language, std::string_view key,
                                             std::string& result) {
  if (const LocalizationSystem* self = Instance()) {
    auto table = self->m_tables.find(language);
    if (table != self->m_tables.end()) {
      auto entry = table->second.find(key);
      // An entry with an empty text counts as untranslated: key "play" with value "" yields
      // "play", just as if the entry were absent.
      if (entry != table->second.end() && !entry->second.empty()) {
        result = entry->second;
        return;
      }
    }
  }
  // The copy is complete before the assignment, so `key` may even view the characters of `result`.
  result = std::string(key);
}

std::string LocalizationSystem::GetString(std::string_view key) {
  std::string result;
  FindLocalizedString(GetLanguage(), key, result);
  return result;
}

std::string LocalizationSystem::GetStringEnglish(std::string_view key) {
  std::string result;
  FindLocalizedString(LocalizationLanguage::English, key, result);
  return result;
}

LocalizationLanguage LocalizationSystem::GetLanguage() {
  const LocalizationSystem* self = Instance();
  return self != nullptr ? self->m_currentLanguage : LocalizationLanguage::English;
}

void LocalizationSystem::SetLanguage(LocalizationLanguage language) {
  LocalizationSystem* self = Instance();
  if (self == nullptr || self->m_currentLanguage == language) {
    return;
  }
  // Stored before the signal is raised, because subscribers that call GetString in response must
  // already get the new language.
  self->m_currentLanguage = language;
  OnLanguageChanged().Invoke();
}

engine::Signal<>& LocalizationSystem::OnLanguageChanged() {
  // Kept outside the instance, so subscribing works before one exists and subscriptions outlast
  // it.
  static engine::Signal<> signal;
  return signal;
}

std::string_view LocalizationSystem::GetLanguageName(LocalizationLanguage language) {
  switch (language) {
    case LocalizationLanguage::English:
      return "English";
    case LocalizationLanguage::German:
      return "Deutsch";
    default:
      return {};
  }
}

std::string_view LocalizationSystem::GetLanguageShortName(LocalizationLanguage language) {
  switch (language) {
    case LocalizationLanguage::English:
      return "ENG";
    case LocalizationLanguage::German:
      return "DE";
    default:
      return {};
  }
}

}  // namespace helperkit
