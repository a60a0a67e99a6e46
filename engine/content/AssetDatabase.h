#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class DeferredAsset;
class JsonValue;
class ProjectSettings;
class ReadContext;

/// The content folder: loads assets by their content path on first use and keeps them.
/// JSON files are data assets (with a top-level "type") or templates (object trees); other files
/// go to the loader registered for their extension. Paths are relative to the content root,
/// use "/" and never leave the root; JSON assets are named without ".json" ("levels/level_01").
///
/// Every problem is recorded once as a line "file: /json/path: message" in Errors(); a failed
/// asset loads as null (or as far as it could be read). Main thread only.
///
/// With deferred templates (off unless asked for), a template that another asset's field refers
/// to is not read then: it is made pending (see DeferredAsset) and built on first use, so a run
/// that needs one level of many builds only that one.
class AssetDatabase {
 public:
  /// The largest JSON file read as content (16 MiB); a larger one is an error.
  static constexpr size_t kMaxJsonFileBytes = size_t{16} << 20;

  /// Opens the content folder at `root` and reads "project.json" from it, if present.
  explicit AssetDatabase(std::string root);
  /// A folder of extra content (an asset bundle) read with the project settings of `parent`:
  /// paths that have no file in this folder load from `parent`. `parent` must outlive it.
  AssetDatabase(std::string root, AssetDatabase& parent);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::string& Root() const { return m_root; }
  /// The project settings read from the content (built-in defaults when there is no file).
  const ProjectSettings& Project() const { return *m_project; }
  const std::shared_ptr<const ProjectSettings>& ProjectShared() const { return m_projectShared; }

  /// The asset at `path`, loading it on first use; null when it cannot be loaded.
  std::shared_ptr<Asset> Load(std::string_view path);
  /// The same, typed; a wrong kind is an error and gives null.
  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) {
    std::shared_ptr<Asset> asset = Load(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) {
      AddError(DisplayFor(asset->GetAssetPath()) + ": /: not an asset of the expected kind");
    }
    return typed;
  }
  /// Whether the template at `normalizedPath` is being built right now (nesting it would nest it
  /// in itself).
  bool IsBuilding(const std::string& normalizedPath) const { return m_building.count(normalizedPath) != 0; }
  /// The asset at `path` for a field that holds a template, read at `referrer`'s current path.
  /// With deferred templates, a JSON file not loaded yet gives a pending template (cached under
  /// its path; a missing file is an error at once); otherwise the same as Load. Problems found
  /// when the pending template is built are added to Errors() then, naming the referrer too.
  std::shared_ptr<Asset> LoadReferencedTemplate(std::string_view path, const ReadContext& referrer);

  /// Whether templates referenced from fields are built on first use instead of at once. Set it
  /// before loading; content checks and the game's start-up keep it off to check everything.
  void SetDeferredTemplates(bool deferred) { m_deferTemplates = deferred; }
  bool DeferredTemplates() const { return m_deferTemplates; }

  /// Puts an asset made in code under `path` (tests and tools).
  void Add(std::string path, std::shared_ptr<Asset> asset);
  /// Whether a file for `path` exists under the root.
  bool Exists(std::string_view path) const;

  /// Every problem found so far, in the order found.
  const std::vector<std::string>& Errors() const { return m_errors; }
  void AddError(std::string line) { m_errors.push_back(std::move(line)); }

  /// Loads every asset file under the root (for content checks); returns how many it tried.
  size_t LoadAll();
  /// Content paths of every asset file under the root, sorted.
  std::vector<std::string> ListAssets() const;

  /// Reads an asset file of a registered kind: returns the asset (its path set by the database)
  /// or null, adding problems to `errors`.
  using Loader = std::shared_ptr<Asset> (*)(AssetDatabase& assets, const std::string& fullPath,
                                            const std::string& assetPath, std::vector<std::string>& errors);
  /// Registers the loader for files ending in `extension` (".png").
  static void RegisterLoader(std::string extension, Loader loader);
  /// How templates (JSON files without a "type") are made: an empty one to cache under its path
  /// (or hand out pending), and filled from the file's JSON, problems going to the database's
  /// errors with `display` naming the file. The scene module registers it; without it such
  /// files are an error.
  struct TemplateFormat {
    std::shared_ptr<DeferredAsset> (*make)() = nullptr;
    void (*build)(AssetDatabase& assets, DeferredAsset& target, const JsonValue& json,
                  const std::string& display) = nullptr;
  };
  static void RegisterTemplateFormat(TemplateFormat format);
  /// Assets made in code and named "builtin/<name>" in content (the primitive meshes).
  using BuiltIn = std::shared_ptr<Asset> (*)(std::string_view name);
  static void RegisterBuiltIn(std::string name, BuiltIn make);

  /// Checks and normalises a content path (relative, "/"-separated, no "." or ".." steps, no
  /// empty steps); false with a reason otherwise.
  static bool NormalizePath(std::string_view path, std::string& out, std::string& error);
  /// The file of a normalised path ("levels/level_01" -> "<root>/levels/level_01.json").
  std::string FileFor(const std::string& normalizedPath) const;
  /// How messages name the file of a normalised path ("content/levels/level_01.json").
  std::string DisplayFor(const std::string& normalizedPath) const;

 private:
  friend class DeferredAsset;

  /// Where a pending template was first referred to, for the lines its build may add.
  struct PendingTemplate {
    std::weak_ptr<DeferredAsset> templ;
    std::string referrer;
  };

  /// What DisplayFor puts before a content path: the root folder's own name and "/".
  static std::string DisplayPrefixOf(const std::string& root);
  /// Load, except that with `deferredFor` a JSON file not loaded yet gives a pending template
  /// whose build names `deferredFor`'s current path (LoadReferencedTemplate).
  std::shared_ptr<Asset> LoadOrDefer(std::string_view path, const ReadContext* deferredFor);
  std::shared_ptr<Asset> LoadJson(const std::string& path, const std::string& file);
  /// Reads and parses a JSON asset file whose top is an object; null (with an error) otherwise.
  std::optional<JsonValue> ReadJsonFile(const std::string& display, const std::string& fullFile);
  /// A new empty template from the registered format, or null (with an error naming `display`).
  std::shared_ptr<DeferredAsset> MakeTemplate(const std::string& display);
  void BuildTemplate(const std::string& path, DeferredAsset& target, const JsonValue& json,
                     const std::string& display);
  /// Called by a pending template on first use (its pending mark already cleared).
  void BuildPendingTemplate(DeferredAsset& target);

  std::string m_root;
  std::string m_displayPrefix;
  AssetDatabase* m_parent = nullptr;
  std::shared_ptr<const ProjectSettings> m_projectShared;
  const ProjectSettings* m_project = nullptr;
  std::unordered_map<std::string, std::shared_ptr<Asset>> m_cache;
  std::unordered_set<std::string> m_failed;
  std::unordered_set<std::string> m_building;
  std::unordered_map<std::string, PendingTemplate> m_pending;
  std::vector<std::string> m_errors;
  bool m_deferTemplates = false;
};

}  // namespace engine
