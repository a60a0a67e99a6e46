#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class AssetDatabase;
class GameObject;
class ProjectSettings;

/// State of one content file being read: where we are inside it (a JSON pointer path), the
/// errors found so far, the asset database for references to other files, and the object
/// references waiting for their template tree to be complete.
/// Every error is one line "file: /json/path: message"; reading goes on after an error so a
/// file reports all its problems at once.
class ReadContext {
 public:
  /// `errors` collects the lines (must outlive the context). `assets` may be null (no asset
  /// references allowed, e.g. in tests of plain values).
  ReadContext(std::string file, std::vector<std::string>* errors, AssetDatabase* assets);

  const std::string& File() const { return m_file; }
  /// Records an error at the current path.
  void Error(std::string_view message);
  /// Errors recorded through this context.
  size_t ErrorCount() const { return m_errorCount; }

  /// Extends the current path for the scope's lifetime.
  class PathScope {
   public:
    PathScope(ReadContext& ctx, size_t previousLength) : m_ctx(ctx), m_length(previousLength) {}
    ~PathScope() { m_ctx.m_path.resize(m_length); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    ReadContext& m_ctx;
    size_t m_length;
  };
  [[nodiscard]] PathScope Key(std::string_view key);
  [[nodiscard]] PathScope Index(size_t index);
  /// The current JSON pointer path ("/children/3/components/1/m_forceScale"), "" at the top.
  const std::string& Path() const { return m_path; }

  AssetDatabase* Assets() const { return m_assets; }
  /// Layer names and tags used to check content (the current project's).
  const ProjectSettings& Project() const;

  /// Resolves the reference stored at `slot` once the template tree is complete.
  /// `resolver` finds the referenced object or component on the target game object.
  using RefResolver = bool (*)(GameObject& target, std::string_view componentType, ObjectId& out,
                               std::string& error);
  struct PendingRef {
    ObjectId* slot;
    std::string objectPath;
    std::string componentType;
    RefResolver resolver;
    std::string jsonPath;
  };
  /// Whether object references can be read here (inside a template), else they are an error.
  bool AcceptsRefs() const { return m_pendingRefs != nullptr; }
  void DeferRef(ObjectId* slot, std::string objectPath, std::string componentType, RefResolver resolver);
  /// The template loader's list of pending references (null outside templates).
  void SetPendingRefs(std::vector<PendingRef>* pending) { m_pendingRefs = pending; }
  std::vector<PendingRef>* PendingRefs() const { return m_pendingRefs; }

  /// Records an error at an explicit path (used when resolving deferred references).
  void ErrorAt(std::string_view jsonPath, std::string_view message);

 private:
  std::string m_file;
  std::vector<std::string>* m_errors;
  AssetDatabase* m_assets;
  std::string m_path;
  size_t m_errorCount = 0;
  std::vector<PendingRef>* m_pendingRefs = nullptr;
};

}  // namespace engine
