/*
 * Keeps typed preferences in a map and mirrors them to a JSON file. The constructor settles the
 * path, clears leftovers of interrupted writes and loads the file; from then on getters and
 * setters touch only the map. Changes raise a dirty flag, which Save checks before rewriting the
 * whole file. An empty path marks a store that lives in memory only.
 */
#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <optional>

#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

PreferenceStore::PreferenceStore(std::string dataDir) {
  if (!dataDir.empty()) {
    m_path = (std::filesystem::path(dataDir) / "preferences.json").string();
    for (const std::string& stale : AtomicFile::RemoveStaleTemporaries(m_path)) {
      Log::Info("preferences: removed " + stale + ", left by a write that did not finish");
    }
    Load();
  }
}

// Leaves m_dirty unset, so a run that changes nothing does not rewrite the file. A missing file is
// an ordinary first start and gives an empty store without a warning.
void PreferenceStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(m_path, ec)) {
    return;
  }
  std::string text;
  std::string error;
  std::optional<JsonValue> json;
  std::string problem;
  JsonParseError parseError;
  if (!AtomicFile::Read(m_path, text, &error, kMaxFileBytes)) {
    // Kept aside like a malformed file: the next save would otherwise replace it.
    problem = error;
  } else {
    json = ParseJson(text, &parseError);
    if (!json) {
      problem = "line " + std::to_string(parseError.line) + ": " + parseError.message;
    } else if (!json->IsObject()) {
      problem = "expected an object";
    }
  }
  if (problem.empty()) {
    // Loading is all or nothing: the first bad entry stops the loop, and the entries already taken
    // in are cleared below.
    for (const auto& [key, value] : json->Members()) {
      const JsonValue* type = value.Find("type");
      const JsonValue* v = value.Find("value");
      if (type == nullptr || v == nullptr || !type->IsString()) {
        problem = "entry \"" + key + "\" has no type and value";
        break;
      }
      // The range is checked before the cast narrows the value: an "int" entry of 2147483648
      // matches no branch and counts as a bad value.
      if (type->AsString() == "int" && v->IsInteger() && v->AsInteger() >= INT32_MIN &&
          v->AsInteger() <= INT32_MAX) {
        m_values[key] = static_cast<int>(v->AsInteger());
      } else if (type->AsString() == "float" && v->IsNumber()) {
        m_values[key] = static_cast<float>(v->AsNumber());
      } else if (type->AsString() == "string" && v->IsString()) {
        m_values[key] = v->AsString();
      } else {
        problem = "entry \"" + key + "\" has a bad value";
        break;
      }
    }
  }
  if (!problem.empty()) {
    // Moving the file aside keeps its contents out of the way of the next Save, which writes to
    // the same path.
    m_values.clear();
    std::string kept = AtomicFile::KeepAside(m_path, ".unreadable");
    Log::Warning("preferences: " + m_path + " is unreadable (" + problem +
                 "); starting with empty preferences" +
                 (kept.empty() ? std::string() : "; the file was kept as " + kept));
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = m_values.find(key);
  // Types must match exactly, with no conversion: after SetFloat("volume", 1.0f), GetInt("volume",
  // 5) returns 5.
  if (it == m_values.end() || !std::holds_alternative<int>(it->second)) {
    return defaultValue;
  }
  return std::get<int>(it->second);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || !std::holds_alternative<float>(it->second)) {
    return defaultValue;
  }
  return std::get<float>(it->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || !std::holds_alternative<std::string>(it->second)) {
    return std::string(defaultValue);
  }
  return std::get<std::string>(it->second);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  // Replaces whatever the key held, even a value of another type, and marks the store dirty even
  // when the value is the same.
  m_values[std::string(key)] = value;
  m_dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  m_values[std::string(key)] = value;
  m_dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  m_values[std::string(key)] = std::string(value);
  m_dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  // Deleting an absent key changes nothing, so it does not cause a write.
  if (it != m_values.end()) {
    m_values.erase(it);
    m_dirty = true;
  }
}

void PreferenceStore::DeleteAll() {
  m_values.clear();
  m_dirty = true;
}

bool PreferenceStore::Save() {
  // With no data folder this reports success, since there is nothing that could fail to be
  // written.
  if (!m_dirty || m_path.empty()) {
    return true;
  }
  JsonValue root = JsonValue::MakeObject();
  for (const auto& [key, value] : m_values) {
    JsonValue entry = JsonValue::MakeObject();
    // The type is stored beside the value because JSON has a single number type: without it, Load
    // could not tell the float 3 from the int 3.
    if (std::holds_alternative<int>(value)) {
      entry.Set("type", "int");
      entry.Set("value", std::get<int>(value));
    } else if (std::holds_alternative<float>(value)) {
      entry.Set("type", "float");
      entry.Set("value", std::get<float>(value));
    } else {
      entry.Set("type", "string");
      entry.Set("value", std::get<std::string>(value));
    }
    root.Set(key, std::move(entry));
  }
  std::string error;
  std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
  // The folder may not exist before the first save, so it is made first; if that fails, the write
  // is not tried.
  if (!AtomicFile::MakeFolders(folder.string(), &error) ||
      !AtomicFile::Write(m_path, WriteJson(root), &error)) {
    Log::Warning("preferences: cannot save " + m_path + ": " + error);
    return false;
  }
  // Cleared only after the write succeeded, so a failed save is tried again by the next call.
  m_dirty = false;
  return true;
}

}  // namespace engine
