/*
 * Tracks where reading stands inside one content file and turns problems into report lines. Key
 * and Index append a step to m_path and return a scope whose destructor cuts the path back to its
 * earlier length, so nested scopes must end in reverse order. Error and DeferRef use the path as
 * it stands at the call.
 */
#include "engine/content/ReadContext.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Utf8.h"

namespace engine {

ReadContext::ReadContext(std::string file, std::vector<std::string>* errors, AssetDatabase* assets)
    : m_file(std::move(file)), m_errors(errors), m_assets(assets) {}

void ReadContext::Error(std::string_view message) {
  ErrorAt(m_path, message);
}

void ReadContext::ErrorAt(std::string_view jsonPath, std::string_view message) {
  // Counted before the null check, so ErrorCount is right even when no list collects the lines.
  ++m_errorCount;
  if (m_errors == nullptr) {
    return;
  }
  std::string line = m_file;
  line += ": ";
  line += jsonPath.empty() ? std::string_view("/") : jsonPath;
  line += ": ";
  line += message;
  // A path or message quoting a malformed key or value would make the report itself malformed.
  m_errors->push_back(Utf8::IsValid(line) ? std::move(line) : Utf8::Escape(line));
}

ReadContext::PathScope ReadContext::Key(std::string_view key) {
  size_t length = m_path.size();
  m_path += '/';
  // JSON pointer escapes, so a key with '/' still names one step. Most keys need none.
  if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
    m_path += key;
    return PathScope(*this, length);
  }
  // The key "a/b~c" is appended as "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      m_path += "~0";
    } else if (c == '/') {
      m_path += "~1";
    } else {
      m_path += c;
    }
  }
  return PathScope(*this, length);
}

ReadContext::PathScope ReadContext::Index(size_t index) {
  size_t length = m_path.size();
  m_path += '/';
  m_path += std::to_string(index);
  return PathScope(*this, length);
}

const ProjectSettings& ReadContext::Project() const {
  return m_assets != nullptr ? m_assets->Project() : ProjectSettings::Current();
}

void ReadContext::DeferRef(ObjectId* slot, std::string objectPath, std::string componentType,
                           RefResolver resolver) {
  if (m_pendingRefs == nullptr) {
    Error("object references are only allowed inside templates");
    return;
  }
  // The path is copied because the open scopes will cut m_path back before the reference is
  // resolved. `slot` stays a bare pointer, so its target must not move until then.
  m_pendingRefs->push_back(
      PendingRef{slot, std::move(objectPath), std::move(componentType), resolver, m_path});
}

}  // namespace engine
