/*
 * Checks the text lookup by key and language, the single instance behind the static calls, and the
 * translation tables in the content folder. The fixture puts two small tables on a system inside a
 * template, then instantiates it so that it wakes with them and serves the static lookups. Further
 * tests load a scene with a rival system, feed in repeated, missing or unknown tables, and make
 * lookups with no instance at all. The last one needs no system: it compares the English and
 * German content files key by key.
 */
#include "helper_kit/LocalizationSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineTest.h"

namespace {

// Keeps the entries in the given order and does not filter repeated keys or empty texts, so tests
// can build faulty tables.
std::shared_ptr<helperkit::LocalizationData> LocalizationTestTable(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  auto data = std::make_shared<helperkit::LocalizationData>();
  for (const auto& [key, value] : entries) {
    data->localizedStrings.push_back(helperkit::LocalizedString{key, value});
  }
  return data;
}

/// A template whose root carries a LocalizationSystem with the given tables (set before it wakes).
std::shared_ptr<engine::Template> LocalizationTestTemplate(
    std::shared_ptr<helperkit::LocalizationData> english,
    std::shared_ptr<helperkit::LocalizationData> german) {
  // A prototype owned by a template does not wake, which leaves time to set both tables before
  // Instantiate makes the live copy.
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype("Localization"));
  auto* system = static_cast<helperkit::LocalizationSystem*>(
      root->AddComponent(helperkit::LocalizationSystem::StaticType()));
  system->m_englishData = std::move(english);
  system->m_germanData = std::move(german);
  return templ;
}

class LocalizationSystemTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The German table has two gaps on purpose: "retry" is empty and "skins" is missing.
    m_template = LocalizationTestTemplate(
        LocalizationTestTable({{"continue", "Continue"}, {"retry", "Retry"}, {"skins", "Skins"}}),
        LocalizationTestTable({{"continue", "Weiter"}, {"retry", ""}}));
    // Waking the copy makes it the instance that the static functions use.
    m_system = engine::Instantiate(*m_template)->GetComponent<helperkit::LocalizationSystem>();
  }
  helperkit::LocalizationSystem& System() { return *m_system; }

 private:
  std::shared_ptr<engine::Template> m_template;
  // Not owned: the object belongs to the engine's scene.
  helperkit::LocalizationSystem* m_system = nullptr;
};

TEST_F(LocalizationSystemTest, LooksUpTheCurrentLanguageWithTheKeyAsFallback) {
  using L = helperkit::LocalizationLanguage;
  // One lookup: text is what GetString gives under the language, english what GetStringEnglish
  // gives whatever the language.
  struct Case {
    L language;
    std::string key;
    std::string text;
    std::string english;
  };
  // The fallback is the key and not the English text: German "skins" yields "skins" although
  // English has "Skins". Count has no table, so every key falls through, while the English lookup
  // still works.
  const std::vector<Case> cases = {
      {L::English, "continue", "Continue", "Continue"},
      {L::English, "missing", "missing", "missing"},
      {L::German, "continue", "Weiter", "Continue"},
      {L::German, "retry", "retry", "Retry"},  // empty German entry
      {L::German, "skins", "skins", "Skins"},  // no German entry
      {L::Count, "continue", "continue", "Continue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.language) + " " + c.key);
    helperkit::LocalizationSystem::SetLanguage(c.language);
    EXPECT_EQ(helperkit::LocalizationSystem::GetLanguage(), c.language);
    EXPECT_EQ(helperkit::LocalizationSystem::GetString(c.key), c.text);
    EXPECT_EQ(helperkit::LocalizationSystem::GetStringEnglish(c.key), c.english);
  }
}

TEST_F(LocalizationSystemTest, LanguageNames) {
  using L = helperkit::LocalizationLanguage;
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageName(L::English), "English");
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageName(L::German), "Deutsch");
  // Count stands for no real language and gives an empty name instead of failing.
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageName(L::Count), "");
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageShortName(L::English), "ENG");
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageShortName(L::German), "DE");
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguageShortName(L::Count), "");
}

TEST_F(LocalizationSystemTest, ASecondInstanceInALaterSceneDestroysItselfAndTheFirstKeepsServing) {
  // The system has moved to the persistent scene, which is why loading another scene leaves it
  // alone.
  EXPECT_TRUE(System().GetGameObject().GetScene() == engine::SceneManager::Get().GetPersistentScene());

  // The next scene brings its own system with other texts.
  auto scene = std::make_shared<engine::Template>();
  engine::GameObject* sceneRoot = scene->Own(engine::GameObject::CreatePrototype("Next"));
  engine::GameObject* second = scene->Own(engine::GameObject::CreatePrototype("OtherLocalization"));
  second->GetTransform().SetParent(&sceneRoot->GetTransform(), false);
  // Its text differs from the first system's, so the lookup below tells which of the two answered.
  static_cast<helperkit::LocalizationSystem*>(
      second->AddComponent(helperkit::LocalizationSystem::StaticType()))
      ->m_englishData = LocalizationTestTable({{"continue", "Go on"}});
  int index = engine::SceneManager::Get().AddSceneTemplate(scene);
  ASSERT_TRUE(engine::SceneManager::Get().LoadScene(index));
  // Gives the load and the destruction of the second system time to finish before the checks.
  RunFrames(2);

  EXPECT_EQ(helperkit::LocalizationSystem::Instance(), &System());
  EXPECT_EQ(helperkit::LocalizationSystem::GetString("continue"), "Continue");
  // The second system hung below "Next", yet no root is left: the whole root went with it.
  EXPECT_TRUE(engine::SceneManager::Get().GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(LocalizationSystemTest, ADuplicateKeyOrASecondInitSkipsOnlyTheRepeatedEntries) {
  // Lookups must read the German table, since that is the one extended next.
  helperkit::LocalizationSystem::SetLanguage(helperkit::LocalizationLanguage::German);
  // The table is a temporary that dies at the end of this statement, so AddLanguage must copy the
  // texts it keeps.
  System().AddLanguage(helperkit::LocalizationLanguage::German,
                       LocalizationTestTable({{"continue", "Nochmal weiter"}, {"skins", "Aussehen"}}).get());
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "duplicate localization key: continue"));
  EXPECT_EQ(helperkit::LocalizationSystem::GetString("continue"), "Weiter");  // the first text stays
  EXPECT_EQ(helperkit::LocalizationSystem::GetString("skins"), "Aussehen");   // the rest still loads

  GetLog().Clear();
  System().Init();
  // Three English and two German entries make five. The empty German "retry" counts as a key
  // already present, while the added "skins" is not in the German table that Init reads.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Warning), 5u);  // every key of both tables again
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(helperkit::LocalizationSystem::GetStringEnglish("retry"), "Retry");
}

TEST_F(LocalizationSystemTest, MissingTablesAndUnknownLanguagesAddNothing) {
  // A null table is reported and skipped, not dereferenced.
  System().AddLanguage(helperkit::LocalizationLanguage::English, nullptr);
  System().AddLanguage(helperkit::LocalizationLanguage::Count, LocalizationTestTable({{"a", "b"}}).get());
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "localization table missing"));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "unknown localization language"));
  // Selecting Count shows that its entry was dropped and not stored out of sight.
  helperkit::LocalizationSystem::SetLanguage(helperkit::LocalizationLanguage::Count);
  EXPECT_EQ(helperkit::LocalizationSystem::GetString("a"), "a");
}

TEST(LocalizationWithoutInstanceTest, EveryLookUpYieldsItsKey) {
  // A precondition: an instance left over from an earlier test would answer the lookups below.
  ASSERT_EQ(helperkit::LocalizationSystem::Instance(), nullptr);
  helperkit::LocalizationSystem::SetLanguage(helperkit::LocalizationLanguage::German);
  // With no instance to hold it, the chosen language is not kept and English is reported.
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguage(), helperkit::LocalizationLanguage::English);
  EXPECT_EQ(helperkit::LocalizationSystem::GetString("continue"), "continue");
}

TEST(LocalizationContentTest, TheShippedTablesTranslateTheSameKeys) {
  engine::LogCapture log;
  engine::AssetDatabase assets(PF_SOURCE_DIR "/content");
  auto english = assets.Load<helperkit::LocalizationData>("localization/english");
  auto german = assets.Load<helperkit::LocalizationData>("localization/german");
  ASSERT_TRUE(english && german);
  EXPECT_TRUE(assets.Errors().empty());
  // Indexes a table by key and checks it on the way. emplace refuses a key already present, which
  // exposes duplicates, and an empty text fails because a lookup would show the bare key instead.
  auto keys = [](const helperkit::LocalizationData& data) {
    std::map<std::string, std::string> out;
    for (const helperkit::LocalizedString& s : data.localizedStrings) {
      EXPECT_FALSE(s.value.empty()) << s.key;
      EXPECT_TRUE(out.emplace(s.key, s.value).second) << "duplicate " << s.key;
    }
    return out;
  };
  std::map<std::string, std::string> en = keys(*english);
  std::map<std::string, std::string> de = keys(*german);
  for (const char* key : {"level", "level_complete", "tap_to_start", "continue", "retry", "skins", "settings",
                          "daily_reward", "claim", "no_thanks", "sound", "music", "vibration"}) {
    EXPECT_TRUE(en.contains(key)) << key;
  }
  // Equal sizes plus every English key found in German mean that the two key sets are the same, so
  // no loop in the other direction is needed.
  ASSERT_EQ(en.size(), de.size());
  for (const auto& [key, text] : en) {
    EXPECT_TRUE(de.contains(key)) << key;
  }
  // A sample text shows that the German file really holds German; a missing key would give an
  // empty string here and fail.
  EXPECT_EQ(de["settings"], "Einstellungen");
}

}  // namespace
