/*
 * Gives static access to the running engine's preference store. Calls go straight through, so the
 * type rules and the mark for unsaved changes live in the store; setting or deleting changes
 * memory until Save writes the file.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/app/Engine.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Engine::Get().Preferences().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Engine::Get().Preferences().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Engine::Get().Preferences().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Engine::Get().Preferences().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Engine::Get().Preferences().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Engine::Get().Preferences().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Engine::Get().Preferences().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Engine::Get().Preferences().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Engine::Get().Preferences().DeleteAll();
}
// Drops the store's result: a failed write shows as a warning in the log, and the store stays
// marked as changed so a later call tries again.
void PlayerPrefs::Save() {
  Engine::Get().Preferences().Save();
}

}  // namespace engine
