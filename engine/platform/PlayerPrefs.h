/*
 * Static access to the bound engine's preference store, for code that holds no reference to it;
 * setters and deletes change memory, and Save puts them on disk.
 */
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The running engine's persistent preferences (see PreferenceStore). Main thread only.
class PlayerPrefs {
 public:
  // The default also comes back when the key holds a value of another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
