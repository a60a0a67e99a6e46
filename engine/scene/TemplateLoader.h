#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/scene/TemplateCheck.h"

namespace engine {

class AssetDatabase;
class Component;
class TypeInfo;
class GameObject;
class JsonValue;
class Template;
class Transform;

/// Builds a template's prototype tree from its JSON (the format is in docs/content.md):
/// objects with name, tag, layer, active, transform, components and children; nested template
/// instances with overrides; object references resolved once the tree is complete; then every
/// component of the tree checks its content (Component::CheckContent).
class TemplateLoader {
 public:
  /// Fills `target` from `json`. Problems go to the database's error list with `file` as prefix.
  static void Build(AssetDatabase& assets, Template& target, const JsonValue& json, const std::string& file);

 private:
  TemplateLoader(AssetDatabase& assets, Template& target, const std::string& file);

  GameObject* ReadObject(const JsonValue& json, Transform* parent);
  GameObject* ReadNestedInstance(const JsonValue& json, Transform* parent);
  void ReadObjectSettings(GameObject& object, const JsonValue& json, bool isOverride);
  void ReadTransform(GameObject& object, const JsonValue& json);
  void ReadComponents(GameObject& object, const JsonValue& json);
  void ReadComponentFields(Component& component, const JsonValue& json, bool allowTypeKey);
  void ReadChildren(GameObject& object, const JsonValue& json);
  void ApplyOverrides(GameObject& nestedRoot, const JsonValue& json);
  void ResolveRefs(GameObject& scopeRoot, std::vector<ReadContext::PendingRef>& pending);
  GameObject* MakePrototype(std::string name, Transform* parent, const TypeInfo* transformType);
  /// A template to nest inside this one; refuses (with an error) a template that is still being
  /// built, since that would nest it in itself.
  std::shared_ptr<Template> LoadForNesting(std::string_view path, std::string& error);

  /// Runs CheckContent on every component of `object` and its descendants.
  static void CheckContent(const GameObject& object, TemplateCheck& check);

  AssetDatabase& m_assets;
  Template& m_target;
  ReadContext m_ctx;
  std::vector<std::string> m_errors;
  /// Where this file made components and wrote their fields, for TemplateCheck.
  TemplateCheck::MadeAt m_madeAt;
  TemplateCheck::WrittenAt m_writtenAt;
  int m_depth = 0;
};

}  // namespace engine
