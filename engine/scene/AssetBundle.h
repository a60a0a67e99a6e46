#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetDatabase.h"

namespace engine {

class Template;

/// A bundle of templates shipped beside the content (under the streaming-assets folder): a folder
/// holding "bundle.json", `{"assets": {"Level_01": "level_01.json", ...}}`, and the template files
/// it names. Templates in a bundle may refer to the main content's assets. Main thread only.
class AssetBundle {
 public:
  /// Opens the bundle folder `folder`; null with `error` set when it is missing or its manifest
  /// is bad. `content` (the main content, which must outlive the bundle) resolves references the
  /// bundle does not hold itself.
  static std::shared_ptr<AssetBundle> Open(const std::string& folder, AssetDatabase& content,
                                           std::string& error);

  /// The template named `assetName` in the manifest; null with `error` set when the bundle has no
  /// such asset or the template does not load cleanly.
  std::shared_ptr<Template> LoadTemplate(std::string_view assetName, std::string& error);
  bool Contains(std::string_view assetName) const { return m_assets.find(assetName) != m_assets.end(); }
  const std::string& Folder() const { return m_folder; }

 private:
  AssetBundle(std::string folder, AssetDatabase& content);

  std::string m_folder;
  AssetDatabase m_database;
  std::map<std::string, std::string, std::less<>> m_assets;  // asset name -> file in the folder
};

}  // namespace engine
