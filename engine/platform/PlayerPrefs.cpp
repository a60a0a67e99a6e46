/*
 * Forwards each preference call to the store that the bound ApplicationState points to, looking it
 * up afresh every time and keeping nothing here. An engine must therefore be bound, with its
 * preferences pointer set, before any call. Changes stay in the store's memory until a save writes
 * them out.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Application.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Application::State().preferences->GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Application::State().preferences->GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Application::State().preferences->GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Application::State().preferences->SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Application::State().preferences->SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Application::State().preferences->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Application::State().preferences->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Application::State().preferences->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Application::State().preferences->DeleteAll();
}
// Drops the store's result: a failed write shows up only as the store's warning, and the changes
// stay pending for the next Save.
void PlayerPrefs::Save() {
  Application::State().preferences->Save();
}

}  // namespace engine
