#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "helper_kit/LocalizationData.h"
#include "helper_kit/LocalizationLanguage.h"

namespace helperkit {

/// The string table: for each language a table from text keys to translated texts, answering
/// look-ups in the current language with the key itself as the fallback.
///
/// One instance per run: the first one to be created serves (and is kept across scene loads
/// when it sits on a root object); a later one destroys its own object at creation. The tables
/// are built at creation from the two authored assets. Look-ups are static and go through the
/// live instance; without one every look-up yields its key. Main thread only.
class LocalizationSystem : public engine::Component {
  PF_COMPONENT(LocalizationSystem, engine::Component)

 public:
  /// The live instance, or null.
  static LocalizationSystem* Instance() { return s_instance.Get(); }

  /// The text of `key` in the current language; `key` itself when there is no entry or the
  /// entry is empty.
  static std::string GetString(std::string_view key);
  /// The same in English, whatever the current language.
  static std::string GetStringEnglish(std::string_view key);
  /// The look-up both use: `result` becomes the text of `key` in `language`, or `key`.
  static void FindLocalizedString(LocalizationLanguage language, std::string_view key, std::string& result);
  /// The current language (English at start, and without an instance).
  static LocalizationLanguage GetLanguage();
  /// Changes the language of all later look-ups and, when it changed, raises
  /// OnLanguageChanged; nothing is reloaded or saved. No effect without an instance.
  static void SetLanguage(LocalizationLanguage language);
  /// Raised once per change of the language, after it changed; texts that show a looked-up
  /// string (UILocalizedText) look it up again. Subscribers pass themselves as owner.
  static engine::Signal<>& OnLanguageChanged();
  /// "English", "Deutsch"; empty for anything else.
  static std::string_view GetLanguageName(LocalizationLanguage language);
  /// "ENG", "DE"; empty for anything else.
  static std::string_view GetLanguageShortName(LocalizationLanguage language);

  /// Adds the entries of `data` to the table of `language`, in asset order. A key the table has
  /// already is skipped with the warning "duplicate localization key: <key>" and the rest still
  /// loads; a missing asset or a value that is not a language is a warning and adds nothing.
  void AddLanguage(LocalizationLanguage language, const LocalizationData* data);
  /// Adds English from m_englishData, then German from m_germanData. Creation does this already;
  /// calling it again only warns about the repeated keys and changes nothing.
  void Init();

  /// Authored English table.
  std::shared_ptr<LocalizationData> m_englishData;
  /// Authored German table.
  std::shared_ptr<LocalizationData> m_germanData;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  static engine::Ref<LocalizationSystem> s_instance;
  LocalizationLanguage m_currentLanguage = LocalizationLanguage::English;
  std::map<LocalizationLanguage, Table> m_tables;
};

}  // namespace helperkit
