/*
 * Turns content paths into shared assets, reading a file on first request and remembering both
 * results and failures by normalised path. LoadOrDefer is the common route behind Load and
 * LoadReferencedTemplate: it tries what is remembered, then built-ins, then the parent, and only
 * then this folder's files. JSON goes through LoadJson or becomes a pending template, which
 * BuildPendingTemplate fills later; other files go to a loader chosen by extension. Loaders, the
 * template format and built-ins are registered for the whole process, while caches and error lines
 * belong to one database.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/DataAsset.h"
#include "engine/content/DeferredAsset.h"
#include "engine/content/JsonParser.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

AssetDatabase::TemplateFormat& AssetTemplateFormat() {
  static AssetDatabase::TemplateFormat format;  // set from static initialisers
  return format;
}

// Made on first use, so loaders can register from static initialisers in any order, and never
// freed, so it is still there while other statics are destroyed.
std::map<std::string, AssetDatabase::Loader>& AssetLoaders() {
  static auto* loaders = new std::map<std::string, AssetDatabase::Loader>();
  return *loaders;
}

// JSON assets are named without their extension; other files with it.
bool AssetPathIsJson(const std::string& path) {
  // Only the last step counts: in "fonts/v1.2/title" the dot belongs to a folder, so the path
  // names a JSON asset.
  size_t slash = path.rfind('/');
  std::string_view last =
      slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  return last.find('.') == std::string_view::npos;
}

std::string AssetExtension(const std::string& path) {
  // The dot is kept, to match keys such as ".png" in the loader map.
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

// std::less<> lets find take a string_view without building a string for it.
std::map<std::string, AssetDatabase::BuiltIn, std::less<>>& AssetBuiltIns() {
  static auto* builtIns = new std::map<std::string, AssetDatabase::BuiltIn, std::less<>>();
  return *builtIns;
}

constexpr std::string_view kBuiltInPrefix = "builtin/";

}  // namespace

// m_root is declared before m_displayPrefix, so it already holds the moved path when
// DisplayPrefixOf reads it.
AssetDatabase::AssetDatabase(std::string root)
    : m_root(std::move(root)), m_displayPrefix(DisplayPrefixOf(m_root)) {
  // The error_code form reports a folder that cannot be examined as missing instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(m_root, ec)) {
    m_errors.push_back(m_root + ": the content folder does not exist");
  }
  if (Exists("project")) {
    auto project = std::dynamic_pointer_cast<ProjectSettings>(Load("project"));
    if (project) {
      m_projectShared = project;
    } else {
      m_errors.push_back(DisplayFor("project") + ": /: expected a data asset of type ProjectSettings");
    }
  }
  // Reached with no project file as well as with an unusable one, so m_project points at settings
  // in either case.
  if (!m_projectShared) {
    m_projectShared = std::make_shared<ProjectSettings>();
  }
  m_project = m_projectShared.get();
  ProjectSettings::SetCurrent(m_projectShared);
}

// Shares the parent's settings: this constructor neither reads a project file in its own folder
// nor changes the current settings.
AssetDatabase::AssetDatabase(std::string root, AssetDatabase& parent)
    : m_root(std::move(root)),
      m_displayPrefix(DisplayPrefixOf(m_root)),
      m_parent(&parent),
      m_projectShared(parent.ProjectShared()) {
  m_project = m_projectShared.get();
  std::error_code ec;
  if (!std::filesystem::is_directory(m_root, ec)) {
    m_errors.push_back(m_root + ": the content folder does not exist");
  }
}

AssetDatabase::~AssetDatabase() {
  // Pending templates may outlive the database (whoever holds them keeps them): they read as
  // empty from now on instead of calling back into a database that is gone.
  for (auto& [path, pending] : m_pending) {
    // The lock fails for a template nobody holds any more; the second test leaves alone one that
    // is no longer pending in this database.
    if (std::shared_ptr<DeferredAsset> templ = pending.templ.lock(); templ && templ->m_pendingIn == this) {
      templ->m_pendingIn = nullptr;
    }
  }
}

// The result is the key for the cache and the other path sets, so two spellings of one asset must
// come out the same. On failure `out` may hold the steps accepted so far and is not to be used.
bool AssetDatabase::NormalizePath(std::string_view path, std::string& out, std::string& error) {
  out.clear();
  if (path.empty()) {
    error = "empty asset path";
    return false;
  }
  if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    error = "asset paths are relative to the content folder and use '/'";
    return false;
  }
  size_t start = 0;
  // "<=" gives a trailing slash one more turn: for "levels/" start becomes 7, the size, the step
  // is empty and the path is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    std::string_view step = path.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") {
      error = "asset path \"" + std::string(path) + "\" has an empty, '.' or '..' step";
      return false;
    }
    if (!out.empty()) {
      out += '/';
    }
    out += step;
    if (end == path.size()) {
      break;
    }
    start = end + 1;
  }
  // "levels/level_01.json" and "levels/level_01" become one key. In the check below, a path
  // without a slash gives npos + 1, which wraps to 0, so the whole path is taken as the last step.
  if (out.size() > 5 && out.compare(out.size() - 5, 5, ".json") == 0) {
    out.resize(out.size() - 5);
    // "levels/.json" and "levels/..json" would name the folder, or step out of it, once the
    // extension is gone.
    const std::string_view last = std::string_view(out).substr(out.rfind('/') + 1);
    if (last.empty() || last == "." || last == "..") {
      error = "asset path \"" + std::string(path) + "\" has an empty, '.' or '..' step";
      out.clear();
      return false;
    }
  }
  return true;
}

std::string AssetDatabase::FileFor(const std::string& normalizedPath) const {
  std::string file = m_root;
  // An empty root gets no slash, so the file stays relative to the working directory instead of
  // starting at "/".
  if (!file.empty() && file.back() != '/') {
    file += '/';
  }
  file += normalizedPath;
  if (AssetPathIsJson(normalizedPath)) {
    file += ".json";
  }
  return file;
}

// Looks at this folder's files alone: assets in the cache, built-ins and the parent's files do not
// count.
bool AssetDatabase::Exists(std::string_view path) const {
  std::string normalized;
  std::string error;
  if (!NormalizePath(path, normalized, error)) {
    return false;
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(FileFor(normalized), ec);
}

void AssetDatabase::Add(std::string path, std::shared_ptr<Asset> asset) {
  std::string normalized;
  std::string error;
  if (!NormalizePath(path, normalized, error)) {
    // Replaces the partial result that a refused path may have left.
    normalized = path;
  }
  if (asset) {
    asset->SetAssetPath(normalized);
  }
  // Replaces an asset already cached under the path. LoadOrDefer asks the cache before the
  // failures, so an asset added after a failed load is still found.
  m_cache[normalized] = std::move(asset);
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path) {
  return LoadOrDefer(path, nullptr);
}

// `deferredFor` is null for a load by path and otherwise the place of the referring field. The
// order of the steps matters: a path must miss the cache and the failures before anything is made
// for it, and the parent is asked before this folder can report the file as missing.
std::shared_ptr<Asset> AssetDatabase::LoadOrDefer(std::string_view path, const ReadContext* deferredFor) {
  std::string normalized;
  std::string error;
  if (!NormalizePath(path, normalized, error)) {
    m_errors.push_back(m_root + ": " + error);
    return nullptr;
  }
  if (auto it = m_cache.find(normalized); it != m_cache.end()) {
    // Asked for by path, a pending template is built before it is handed out; a field that
    // holds a template takes it as it is.
    if (deferredFor == nullptr && !m_pending.empty()) {
      if (const auto* templ = dynamic_cast<const DeferredAsset*>(it->second.get())) {
        templ->EnsureBuilt();
      }
    }
    return it->second;
  }
  // The first attempt has already written its error, so repeated requests add no more lines; the
  // file is not tried again by this database.
  if (m_failed.count(normalized) != 0) {
    return nullptr;
  }
  // Needs no file, and comes before the parent check, so a bundle makes its own built-ins and a
  // file under "builtin/" is not consulted.
  if (normalized.rfind(kBuiltInPrefix, 0) == 0) {
    std::string_view name = std::string_view(normalized).substr(kBuiltInPrefix.size());
    auto builtIn = AssetBuiltIns().find(name);
    // The maker gets the name without its prefix. An unknown name and a maker that returns null
    // end in the same error.
    std::shared_ptr<Asset> asset = builtIn != AssetBuiltIns().end() ? builtIn->second(name) : nullptr;
    if (!asset) {
      m_failed.insert(normalized);
      m_errors.push_back("builtin: no built-in asset \"" + normalized + "\"");
      return nullptr;
    }
    asset->SetAssetPath(normalized);
    m_cache[normalized] = asset;
    return asset;
  }
  std::string file = FileFor(normalized);
  std::error_code ec;
  // The parent caches the asset or records the failure under its own name; nothing is kept here.
  // Going through LoadReferencedTemplate lets the parent's own deferral setting decide.
  if (m_parent != nullptr && !std::filesystem::is_regular_file(file, ec)) {
    // A bundle's parent holds the file, or nobody does and the parent says so.
    return deferredFor != nullptr ? m_parent->LoadReferencedTemplate(normalized, *deferredFor)
                                  : m_parent->Load(normalized);
  }
  if (AssetPathIsJson(normalized) && deferredFor != nullptr) {
    // A pending template, read when first used (Template::EnsureBuilt). A file loaded now answers
    // by opening whether it is there; this one, not read yet, is looked up.
    if (!std::filesystem::is_regular_file(file, ec)) {
      m_failed.insert(normalized);
      m_errors.push_back(DisplayFor(normalized) + ": /: no such asset file");
      return nullptr;
    }
    std::shared_ptr<DeferredAsset> templ = MakeTemplate(DisplayFor(normalized));
    if (!templ) {
      m_failed.insert(normalized);
      return nullptr;
    }
    templ->SetAssetPath(normalized);
    // Tells the template which database to ask when it is first used.
    templ->m_pendingIn = this;
    // Cached while still unread, so other fields naming this path share the one template.
    m_cache[normalized] = templ;
    // An empty JSON path is the top of the file, written as "/" in error lines.
    std::string where =
        deferredFor->File() + ": " + (deferredFor->Path().empty() ? std::string("/") : deferredFor->Path());
    // The entry holds the template weakly; the cache is what keeps it alive.
    m_pending[normalized] = PendingTemplate{templ, std::move(where)};
    return templ;
  }
  // Marks where this load's error lines begin, so they can be dropped below.
  const size_t errorsBefore = m_errors.size();
  std::shared_ptr<Asset> asset;
  if (AssetPathIsJson(normalized)) {
    // LoadJson caches its asset itself, before reading the fields; the loader branch caches once
    // the loader is done.
    asset = LoadJson(normalized, file);
  } else {
    auto loader = AssetLoaders().find(AssetExtension(normalized));
    if (loader == AssetLoaders().end()) {
      m_errors.push_back(DisplayFor(normalized) + ": /: no loader for files of this kind");
    } else {
      asset = loader->second(*this, file, normalized, m_errors);
      if (asset) {
        asset->SetAssetPath(normalized);
        m_cache[normalized] = asset;
      }
    }
  }
  if (!asset) {
    // Looked up only after a failure, so a load that succeeds costs no extra file check.
    if (!std::filesystem::is_regular_file(file, ec)) {
      // Whatever the loader said of a file that is not there, this is what is wrong.
      m_errors.resize(errorsBefore);
      m_errors.push_back(DisplayFor(normalized) + ": /: no such asset file");
    }
    m_failed.insert(normalized);
  }
  return asset;
}

std::string AssetDatabase::DisplayFor(const std::string& normalizedPath) const {
  std::string display = m_displayPrefix;
  display += normalizedPath;
  if (AssetPathIsJson(normalizedPath)) {
    display += ".json";
  }
  return display;
}

std::string AssetDatabase::DisplayPrefixOf(const std::string& root) {
  // Messages name files from the content folder's own name down ("content/levels/level_04.json"),
  // wherever the folder is installed.
  std::string name = std::filesystem::path(root).lexically_normal().filename().string();
  // A root ending in a slash has an empty file name: "/opt/game/content/" takes "content" from its
  // parent path, giving the prefix "content/".
  if (name.empty()) {
    name = std::filesystem::path(root).lexically_normal().parent_path().filename().string();
  }
  // A root such as "/" has no name at all; messages then start with the content path.
  return name.empty() ? std::string() : name + "/";
}

std::optional<JsonValue> AssetDatabase::ReadJsonFile(const std::string& display,
                                                     const std::string& fullFile) {
  std::string text;
  std::string error;
  // The size limit keeps an oversized file from being read and parsed as content.
  if (!AtomicFile::Read(fullFile, text, &error, kMaxJsonFileBytes)) {
    m_errors.push_back(display + ": /: " + error);
    return std::nullopt;
  }
  JsonParseError parseError;
  std::optional<JsonValue> json = ParseJson(text, &parseError);
  if (!json) {
    m_errors.push_back(display + ": /: invalid JSON at line " + std::to_string(parseError.line) +
                       ", column " + std::to_string(parseError.column) + ": " + parseError.message);
    return std::nullopt;
  }
  // LoadJson and BuildPendingTemplate look up members straight away, so other kinds of JSON value
  // stop here.
  if (!json->IsObject()) {
    m_errors.push_back(display + ": /: expected an object");
    return std::nullopt;
  }
  return json;
}

// A top-level "type" makes the file a data asset, whose fields are read here through reflection;
// without one it is a template, filled by the registered format. A null result has added its
// reason to the errors and left nothing in the cache.
std::shared_ptr<Asset> AssetDatabase::LoadJson(const std::string& path, const std::string& fullFile) {
  const std::string file = DisplayFor(path);
  std::optional<JsonValue> json = ReadJsonFile(file, fullFile);
  if (!json) {
    return nullptr;
  }
  if (const JsonValue* typeName = json->Find("type")) {
    if (!typeName->IsString()) {
      m_errors.push_back(file + ": /type: expected a string");
      return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(typeName->AsString());
    // The name comes from the file, so it may also name a registered type of another kind; that is
    // refused with the same message.
    if (type == nullptr || type->Kind() != TypeKind::DataAsset) {
      m_errors.push_back(file + ": /type: unknown data asset type \"" + typeName->AsString() + "\"");
      return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->CreateDataAsset();
    if (!asset) {
      m_errors.push_back(file + ": /type: \"" + typeName->AsString() + "\" cannot be created");
      return nullptr;
    }
    asset->SetAssetPath(path);
    // Cached before its fields are read, so assets that refer to each other resolve.
    m_cache[path] = asset;
    ReadContext ctx(file, &m_errors, this);
    for (const auto& [key, value] : json->Members()) {
      if (key == "type") {
        continue;
      }
      // Lives to the end of this pass, so errors from the field carry its key in their path.
      auto scope = ctx.Key(key);
      const FieldInfo* field = type->FindField(key);
      // An unknown key is an error but does not fail the asset: the remaining members are still
      // read and the asset is returned.
      if (field == nullptr) {
        ctx.Error("unknown field of " + type->Name());
        continue;
      }
      field->Read(static_cast<DataAsset*>(asset.get()), value, ctx);
    }
    // Runs after all members are read, whatever their order in the file. With assets that refer to
    // each other, the one loaded second can meet this one before this point, with fields still
    // unread.
    asset->OnLoaded(ctx);
    if (auto* project = dynamic_cast<ProjectSettings*>(asset.get())) {
      project->Finish(file, m_errors);
    }
    return asset;
  }
  std::shared_ptr<DeferredAsset> templ = MakeTemplate(file);
  if (!templ) {
    return nullptr;
  }
  templ->SetAssetPath(path);
  // Cached before it is built, so a reference back to this path during the build finds this
  // template instead of reading the file again.
  m_cache[path] = templ;
  BuildTemplate(path, *templ, *json, file);
  return templ;
}

std::shared_ptr<DeferredAsset> AssetDatabase::MakeTemplate(const std::string& display) {
  const TemplateFormat& format = AssetTemplateFormat();
  // A format has to set both functions: make is tested here, while BuildTemplate calls build
  // without a test.
  std::shared_ptr<DeferredAsset> templ = format.make != nullptr ? format.make() : nullptr;
  if (!templ) {
    m_errors.push_back(display + ": /: templates cannot be read here (no template format)");
  }
  return templ;
}

void AssetDatabase::BuildTemplate(const std::string& path, DeferredAsset& target, const JsonValue& json,
                                  const std::string& display) {
  // Lets IsBuilding recognise a template nested in itself. A build can load further templates, so
  // several paths may be in the set at once.
  m_building.insert(path);
  AssetTemplateFormat().build(*this, target, json, display);
  m_building.erase(path);
}

std::shared_ptr<Asset> AssetDatabase::LoadReferencedTemplate(std::string_view path,
                                                             const ReadContext& referrer) {
  // With deferral off the referrer is dropped and this is a plain Load.
  return LoadOrDefer(path, m_deferTemplates ? &referrer : nullptr);
}

void AssetDatabase::BuildPendingTemplate(DeferredAsset& target) {
  const std::string path = target.GetAssetPath();
  std::string referrer;
  // The entry is used only if it is for this very template. Its referrer is moved out before the
  // erase destroys it.
  if (auto it = m_pending.find(path); it != m_pending.end() && it->second.templ.lock().get() == &target) {
    referrer = std::move(it->second.referrer);
    m_pending.erase(it);
  }
  const std::string display = DisplayFor(path);
  std::optional<JsonValue> json = ReadJsonFile(display, FileFor(path));
  // A file that is no template leaves the template empty; the line naming the field that asked
  // for it is the one an eager load would have written there.
  if (!json || json->Find("type") != nullptr) {
    if (!referrer.empty()) {
      // Parsed JSON here means the file has a "type" and is a data asset; otherwise ReadJsonFile
      // has just added the reason, which "(see above)" points to.
      m_errors.push_back(referrer + ": " +
                         (json ? "asset \"" + path + "\" is not of the expected kind"
                               : "cannot load asset \"" + path + "\" (see above)"));
    }
    return;
  }
  BuildTemplate(path, target, *json, display);
}

std::vector<std::string> AssetDatabase::ListAssets() const {
  std::vector<std::string> paths;
  std::error_code ec;
  std::filesystem::path root(m_root);
  if (!std::filesystem::is_directory(root, ec)) {
    return paths;
  }
  // A step that fails sets ec and ends the walk; the paths found until then are still returned.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Entries lie under the root as the iterator spells them, so the relative path is lexical
    // (filesystem::relative would resolve every step through the file system).
    std::string relative = it->path().lexically_relative(root).generic_string();
    // Streaming assets are read at run time by their own loaders, not as content.
    if (relative == "StreamingAssets" || relative.rfind("StreamingAssets/", 0) == 0) {
      if (it->is_directory(ec)) {
        // Keeps the walk from going through the whole folder just to skip each entry.
        it.disable_recursion_pending();
      }
      continue;
    }
    if (!it->is_regular_file(ec)) {
      continue;
    }
    std::string extension = it->path().extension().string();
    // JSON needs no registered loader and loses its extension: "levels/level_01.json" is listed as
    // "levels/level_01". Files with an extension nobody registered are left out without an error.
    if (extension == ".json") {
      paths.push_back(relative.substr(0, relative.size() - 5));
    } else if (AssetLoaders().count(extension) != 0) {
      paths.push_back(relative);
    }
  }
  // Directory order is unspecified; sorting makes LoadAll load, and so report, in the same order
  // each time.
  std::sort(paths.begin(), paths.end());
  return paths;
}

size_t AssetDatabase::LoadAll() {
  std::vector<std::string> paths = ListAssets();
  for (const std::string& path : paths) {
    Load(path);
  }
  // Counts failed loads too; the result of a check is in Errors(). Files that only the parent has
  // are not included.
  return paths.size();
}

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) {
  // The extension must include its dot, as AssetExtension returns it; a later loader for the same
  // extension replaces the earlier one.
  AssetLoaders()[extension] = loader;
}

void AssetDatabase::RegisterTemplateFormat(TemplateFormat format) {
  // There is one format for all databases, and a later call replaces it.
  AssetTemplateFormat() = format;
}

void AssetDatabase::RegisterBuiltIn(std::string name, BuiltIn make) {
  // The name goes in without "builtin/", because LoadOrDefer strips that prefix before it
  // searches.
  AssetBuiltIns()[name] = make;
}

}  // namespace engine
