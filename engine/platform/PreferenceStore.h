#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Persistent key-value preferences: integers, floats and strings by key, kept in
/// "preferences.json" in the data folder. Loaded once at start; written atomically on Save (the
/// engine saves at shutdown). An unreadable file is renamed aside with a warning and the store
/// starts empty, so nothing in it is lost; so is a file that is no regular file or larger than
/// kMaxFileBytes. Temporary files of writes that a killed process left are removed at start. With
/// no data folder nothing is read or written.
class PreferenceStore {
 public:
  /// The largest preferences file read (4 MiB).
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  /// `dataDir` may be empty (no persistence).
  explicit PreferenceStore(std::string dataDir);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes the file if anything changed; false (with a warning) when it cannot be written.
  bool Save();

  /// Where the file lives ("" without a data folder).
  const std::string& FilePath() const { return m_path; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  std::string m_path;
  std::map<std::string, Value, std::less<>> m_values;
  bool m_dirty = false;
};

}  // namespace engine
