/*
 * Opens a folder of templates through its manifest and loads them by name. Open checks the whole
 * manifest and fills the name table but loads no template; LoadTemplate later turns a name into a
 * file and loads it through the bundle's own database.
 */
#include "engine/scene/AssetBundle.h"

#include <filesystem>

#include "engine/content/JsonParser.h"
#include "engine/core/AtomicFile.h"
#include "engine/scene/Template.h"

namespace engine {

// m_folder must stay declared before m_database: it copies `folder` before the database moves it
// away.
AssetBundle::AssetBundle(std::string folder, AssetDatabase& content)
    : m_folder(folder), m_database(std::move(folder), content) {}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& folder, AssetDatabase& content,
                                               std::string& error) {
  std::string text;
  std::string manifest = (std::filesystem::path(folder) / "bundle.json").string();
  if (!AtomicFile::Read(manifest, text, &error, AssetDatabase::kMaxJsonFileBytes)) {
    error = manifest + ": " + error;
    return nullptr;
  }
  JsonParseError parseError;
  auto json = ParseJson(text, &parseError);
  const JsonValue* assets = json && json->IsObject() ? json->Find("assets") : nullptr;
  if (assets == nullptr || !assets->IsObject()) {
    error = manifest + ": expected {\"assets\": {\"name\": \"file.json\", ...}}";
    return nullptr;
  }
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(folder, content));
  for (const auto& [name, file] : assets->Members()) {
    std::string normalized;
    std::string pathError;
    if (!file.IsString() || !AssetDatabase::NormalizePath(file.AsString(), normalized, pathError)) {
      // One bad entry fails the whole bundle, so a returned bundle holds only normalized paths.
      error = manifest + ": /assets/" + name + ": expected a file path inside the bundle";
      return nullptr;
    }
    bundle->m_assets.emplace(name, normalized);
  }
  return bundle;
}

std::shared_ptr<Template> AssetBundle::LoadTemplate(std::string_view assetName, std::string& error) {
  auto it = m_assets.find(assetName);
  if (it == m_assets.end()) {
    error = m_folder + ": the bundle has no asset \"" + std::string(assetName) + "\"";
    return nullptr;
  }
  // The database's error list outlives a single load, so only growth counts: with 2 errors before
  // and 3 after, Errors()[2] is this load's first. A template that loads with errors is refused
  // too.
  size_t before = m_database.Errors().size();
  auto templ = m_database.Load<Template>(it->second);
  if (!templ || templ->Root() == nullptr || m_database.Errors().size() > before) {
    error = m_database.Errors().size() > before ? m_database.Errors()[before]
                                                : m_folder + ": \"" + it->second + "\" is not a template";
    return nullptr;
  }
  return templ;
}

}  // namespace engine
