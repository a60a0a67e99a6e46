/*
 * Turns template JSON into a tree of prototype objects owned by the target template, and registers
 * that as the asset database's template format. ReadObject and ReadChildren recurse down the JSON,
 * handing an object with a "template" key to ReadNestedInstance, which clones another template and
 * applies settings and overrides to the copy. Object references are queued while reading and
 * resolved by path once the objects of their scope exist; content checks run last. Problems are
 * collected under the current JSON path and reading goes on where it can, so one load can report
 * several mistakes.
 */
#include "engine/scene/TemplateLoader.h"

#include <charconv>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValue.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {

// Keys accepted on a plain object. The list only decides what is reported as unknown: a new key
// needs an entry here and code in ReadObject or ReadObjectSettings.
constexpr std::string_view kTemplateObjectKeys[] = {"name",      "tag",        "layer",   "active",
                                                    "transform", "components", "children"};
constexpr std::string_view kTemplateInstanceKeys[] = {
    "template", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"};
// In an override, "components" is an object that edits components already there, while
// "addComponents" is an array of new ones.
constexpr std::string_view kTemplateOverrideKeys[] = {"name",      "tag",        "layer",         "active",
                                                      "transform", "components", "addComponents", "children"};

template <size_t N>
bool TemplateKeyAllowed(const std::string_view (&keys)[N], std::string_view key) {
  for (std::string_view k : keys) {
    if (k == key) {
      return true;
    }
  }
  return false;
}

// Templates are the asset database's format for JSON files without a "type".
[[maybe_unused]] const bool kTemplateFormatRegistered = [] {
  // The constant exists to run this lambda during static initialization, so the format is
  // registered without an explicit call.
  AssetDatabase::TemplateFormat format;
  format.make = []() -> std::shared_ptr<DeferredAsset> { return std::make_shared<Template>(); };
  format.build = [](AssetDatabase& assets, DeferredAsset& target, const JsonValue& json,
                    const std::string& display) {
    // Made by `make` above: every template the database holds is a Template.
    TemplateLoader::Build(assets, static_cast<Template&>(target), json, display);
  };
  AssetDatabase::RegisterTemplateFormat(format);
  return true;
}();

}  // namespace

TemplateLoader::TemplateLoader(AssetDatabase& assets, Template& target, const std::string& file)
    : m_assets(assets), m_target(target), m_ctx(file, &m_errors, &assets) {}

// The order is fixed. A reference may name an object that comes later in the JSON, so resolving
// waits for the whole tree, and the checks wait for resolving so that they see filled references.
// Without a root both are skipped, but the errors are still passed on.
void TemplateLoader::Build(AssetDatabase& assets, Template& target, const JsonValue& json,
                           const std::string& file) {
  TemplateLoader loader(assets, target, file);
  std::vector<ReadContext::PendingRef> pending;
  loader.m_ctx.SetPendingRefs(&pending);
  GameObject* root = loader.ReadObject(json, nullptr);
  if (root != nullptr) {
    target.SetRoot(root);
    loader.ResolveRefs(*root, pending);
    TemplateCheck check(loader.m_ctx, *root, loader.m_madeAt, loader.m_writtenAt);
    CheckContent(*root, check);
  }
  for (std::string& line : loader.m_errors) {
    assets.AddError(std::move(line));
  }
}

// Returns null with `error` filled on failure, leaving the caller to report it under its own JSON
// path.
std::shared_ptr<Template> TemplateLoader::LoadForNesting(std::string_view path, std::string& error) {
  std::string normalized;
  if (!AssetDatabase::NormalizePath(path, normalized, error)) {
    return nullptr;
  }
  // Must come before Load, since a template in the middle of its build has no finished tree to
  // clone. This also catches longer loops: if A nests B and B nests A, the build of B meets A
  // still in progress.
  if (m_assets.IsBuilding(normalized)) {
    error = "template \"" + normalized + "\" would contain itself";
    return nullptr;
  }
  std::shared_ptr<Asset> asset = m_assets.Load(normalized);
  if (!asset) {
    error = "cannot load template \"" + normalized + "\"";
    return nullptr;
  }
  auto templ = std::dynamic_pointer_cast<Template>(asset);
  if (!templ) {
    error = "\"" + normalized + "\" is not a template";
    return nullptr;
  }
  // A template whose JSON gave no root object can still exist as an asset, so this is tested
  // before cloning.
  if (templ->Root() == nullptr) {
    error = "template \"" + normalized + "\" is empty";
    return nullptr;
  }
  return templ;
}

void TemplateLoader::CheckContent(const GameObject& object, TemplateCheck& check) {
  for (const Component* component : object.GetComponents()) {
    component->CheckContent(check);
  }
  for (const Transform* child : object.GetTransform().GetChildren()) {
    CheckContent(child->GetGameObject(), check);
  }
}

// Creates the tree's objects, for JSON objects and cloned ones alike. The target template takes
// ownership; callers get a plain pointer they must not delete.
GameObject* TemplateLoader::MakePrototype(std::string name, Transform* parent,
                                          const TypeInfo* transformType) {
  GameObject* object = m_target.Own(GameObject::CreatePrototype(std::move(name), transformType));
  if (parent != nullptr) {
    // False keeps the local values, which are what a transform stores.
    object->GetTransform().SetParent(parent, false);
  }
  return object;
}

// Returns null when no object could be made. ReadChildren ignores that, so a bad child is dropped
// and its siblings are still read.
GameObject* TemplateLoader::ReadObject(const JsonValue& json, Transform* parent) {
  if (!json.IsObject()) {
    m_ctx.Error("expected an object");
    return nullptr;
  }
  if (json.Find("template") != nullptr) {
    return ReadNestedInstance(json, parent);
  }
  for (const auto& [key, value] : json.Members()) {
    if (!TemplateKeyAllowed(kTemplateObjectKeys, key)) {
      // The scope adds the key to the context's path while the variable lives, so it must be a
      // named local that outlasts the Error call.
      auto scope = m_ctx.Key(key);
      m_ctx.Error("unknown key of an object");
    }
  }
  // The fallback name lets reading go on after the error, so mistakes deeper in the object are
  // reported too.
  std::string name = "GameObject";
  if (const JsonValue* n = json.Find("name"); n != nullptr && n->IsString() && !n->AsString().empty()) {
    name = n->AsString();
  } else {
    auto scope = m_ctx.Key("name");
    m_ctx.Error("every object needs a non-empty name");
  }
  // The transform is made together with the object, so its type must be known before the other
  // transform keys are read. An unknown, abstract or unrelated type is reported and a plain
  // Transform used. A "transform" that is not an object is reported later by ReadTransform.
  const TypeInfo* transformType = &Transform::StaticType();
  if (const JsonValue* t = json.Find("transform"); t != nullptr && t->IsObject()) {
    if (const JsonValue* typeName = t->Find("type")) {
      auto scope = m_ctx.Key("transform");
      auto inner = m_ctx.Key("type");
      const TypeInfo* type = typeName->IsString() ? TypeRegistry::Get().Find(typeName->AsString()) : nullptr;
      if (type == nullptr || !type->IsA(Transform::StaticType()) || type->IsAbstract()) {
        m_ctx.Error("not a transform type");
      } else {
        transformType = type;
      }
    }
  }
  GameObject* object = MakePrototype(name, parent, transformType);
  ReadObjectSettings(*object, json, false);
  return object;
}

// Shared by plain objects, instance roots and overrides. A setting is applied only when its key is
// present and valid, so a cloned object otherwise keeps the template's value. `isOverride` turns
// on renaming and takes new components from "addComponents" instead of "components".
void TemplateLoader::ReadObjectSettings(GameObject& object, const JsonValue& json, bool isOverride) {
  if (const JsonValue* v = json.Find("name"); v != nullptr && isOverride) {
    auto scope = m_ctx.Key("name");
    if (v->IsString() && !v->AsString().empty()) {
      object.SetName(v->AsString());
    } else {
      m_ctx.Error("expected a non-empty string");
    }
  }
  if (const JsonValue* v = json.Find("tag")) {
    auto scope = m_ctx.Key("tag");
    if (!v->IsString()) {
      m_ctx.Error("expected a string");
    } else if (!m_ctx.Project().IsTagDefined(v->AsString())) {
      m_ctx.Error("unknown tag \"" + v->AsString() + "\" (declare it in project.json)");
    } else {
      object.SetTag(v->AsString());
    }
  }
  if (const JsonValue* v = json.Find("layer")) {
    auto scope = m_ctx.Key("layer");
    // A value that is not a string gets -1, so it shares the error branch with unknown names and
    // differs only in the message.
    int layer = v->IsString() ? m_ctx.Project().NameToLayer(v->AsString()) : -1;
    if (layer < 0) {
      m_ctx.Error(v->IsString() ? "unknown layer \"" + v->AsString() + "\""
                                : std::string("expected a layer name"));
    } else {
      object.SetLayer(layer);
    }
  }
  if (const JsonValue* v = json.Find("active")) {
    auto scope = m_ctx.Key("active");
    if (v->IsBool()) {
      object.SetActive(v->AsBool());
    } else {
      m_ctx.Error("expected a boolean");
    }
  }
  if (const JsonValue* v = json.Find("transform")) {
    auto scope = m_ctx.Key("transform");
    ReadTransform(object, *v);
  }
  if (const JsonValue* v = json.Find(isOverride ? "addComponents" : "components")) {
    auto scope = m_ctx.Key(isOverride ? "addComponents" : "components");
    ReadComponents(object, *v);
  }
  if (const JsonValue* v = json.Find("children")) {
    auto scope = m_ctx.Key("children");
    ReadChildren(object, *v);
  }
}

void TemplateLoader::ReadTransform(GameObject& object, const JsonValue& json) {
  if (!json.IsObject()) {
    m_ctx.Error("expected an object");
    return;
  }
  ReadComponentFields(object.GetTransform(), json, true);
  // Fields were written directly; make sure nothing serves a stale world pose. (Through the
  // rotation: a position set would re-derive a rectangle's anchored position from it.)
  object.GetTransform().SetLocalRotation(object.GetTransform().GetLocalRotation());
}

// Also records where each field was written, keyed by component and field name, for the content
// checks. When an override writes the same field again, its entry replaces the earlier one.
// "enabled" is handled before the field lookup and leaves no entry.
void TemplateLoader::ReadComponentFields(Component& component, const JsonValue& json, bool allowTypeKey) {
  const TypeInfo& type = component.GetType();
  for (const auto& [key, value] : json.Members()) {
    if (allowTypeKey && key == "type") {
      continue;
    }
    auto scope = m_ctx.Key(key);
    if (key == "enabled") {
      if (value.IsBool()) {
        component.SetEnabled(value.AsBool());
      } else {
        m_ctx.Error("expected a boolean");
      }
      continue;
    }
    const FieldInfo* field = type.FindField(key);
    if (field == nullptr) {
      m_ctx.Error("unknown field of " + type.Name());
      continue;
    }
    // A failed read is noticed by the error count going up; such a field is recorded with an empty
    // path.
    const size_t errorsBefore = m_ctx.ErrorCount();
    field->Read(&component, value, m_ctx);
    // A field that did not read has its line already; checks built on it would only repeat it.
    m_writtenAt[std::make_pair(&component, key)] = m_ctx.ErrorCount() == errorsBefore ? m_ctx.Path() : "";
  }
}

void TemplateLoader::ReadComponents(GameObject& object, const JsonValue& json) {
  if (!json.IsArray()) {
    m_ctx.Error("expected an array of components");
    return;
  }
  const auto& items = json.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    auto scope = m_ctx.Index(i);
    const JsonValue& item = items[i];
    const JsonValue* typeName = item.IsObject() ? item.Find("type") : nullptr;
    if (typeName == nullptr || !typeName->IsString()) {
      m_ctx.Error("a component needs a \"type\"");
      continue;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(typeName->AsString());
    if (type == nullptr || type->Kind() != TypeKind::Component) {
      auto inner = m_ctx.Key("type");
      m_ctx.Error("unknown component type \"" + typeName->AsString() + "\"");
      continue;
    }
    // An object already has its one transform, made with it, so a second is refused here.
    if (type->IsA(Transform::StaticType())) {
      auto inner = m_ctx.Key("type");
      m_ctx.Error("the transform is set with the object's \"transform\" key");
      continue;
    }
    if (type->IsAbstract()) {
      auto inner = m_ctx.Key("type");
      m_ctx.Error("\"" + typeName->AsString() + "\" is abstract and cannot be placed");
      continue;
    }
    Component* component = object.AddComponent(*type);
    if (component != nullptr) {
      // Stored while the index scope is open, so the path names this array entry. Components
      // cloned from a nested template do not pass here and get no entry.
      m_madeAt[component] = m_ctx.Path();
      ReadComponentFields(*component, item, true);
    }
  }
}

void TemplateLoader::ReadChildren(GameObject& object, const JsonValue& json) {
  if (!json.IsArray()) {
    m_ctx.Error("expected an array of objects");
    return;
  }
  const auto& items = json.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    auto scope = m_ctx.Index(i);
    ReadObject(items[i], &object.GetTransform());
  }
}

GameObject* TemplateLoader::ReadNestedInstance(const JsonValue& json, Transform* parent) {
  for (const auto& [key, value] : json.Members()) {
    if (!TemplateKeyAllowed(kTemplateInstanceKeys, key)) {
      auto scope = m_ctx.Key(key);
      m_ctx.Error("unknown key of a template instance");
    }
  }
  const JsonValue* path = json.Find("template");
  std::shared_ptr<Template> nested;
  {
    auto scope = m_ctx.Key("template");
    if (!path->IsString()) {
      m_ctx.Error("expected a template path");
      return nullptr;
    }
    std::string error;
    nested = LoadForNesting(path->AsString(), error);
    if (!nested) {
      m_ctx.Error(error);
      return nullptr;
    }
  }
  // Cloned objects go through MakePrototype, so this template owns its copies and overrides leave
  // the nested template's objects untouched.
  ObjectCloner::MakeObject make = [this](std::string name, Transform* under, const TypeInfo& transformType) {
    return MakePrototype(std::move(name), under, &transformType);
  };
  GameObject* root = ObjectCloner::Clone(*nested->Root(), parent, make);

  // Everything written inside an instance refers to objects from the instance's root.
  std::vector<ReadContext::PendingRef>* outer = m_ctx.PendingRefs();
  // From here on the function must not return without restoring `outer`, or the context would keep
  // pointing to a list that dies with this call. The returns above come before the swap and need
  // no restore.
  std::vector<ReadContext::PendingRef> local;
  m_ctx.SetPendingRefs(&local);
  // Handled here because ReadObjectSettings reads the name only for overrides. Without the key the
  // template's name stays.
  if (const JsonValue* name = json.Find("name")) {
    auto scope = m_ctx.Key("name");
    if (name->IsString() && !name->AsString().empty()) {
      root->SetName(name->AsString());
    } else {
      m_ctx.Error("expected a non-empty string");
    }
  }
  ReadObjectSettings(*root, json, false);
  // Resolved before the overrides run, so references in these settings use the names from before
  // an override renames anything. Children added by the instance already exist and can be named.
  ResolveRefs(*root, local);
  if (const JsonValue* overrides = json.Find("overrides")) {
    auto scope = m_ctx.Key("overrides");
    ApplyOverrides(*root, *overrides);
  }
  // ApplyOverrides switches the context to lists of its own, so the caller's list has to be put
  // back before more JSON is read.
  m_ctx.SetPendingRefs(outer);
  return root;
}

// Overrides run one after another, and paths are looked up by current names. If one renames "Body"
// to "Torso", a later one reaches its child as "Torso/Arm".
void TemplateLoader::ApplyOverrides(GameObject& nestedRoot, const JsonValue& json) {
  if (!json.IsObject()) {
    m_ctx.Error("expected an object of object paths");
    return;
  }
  for (const auto& [path, settings] : json.Members()) {
    auto scope = m_ctx.Key(path);
    // An empty path means the instance's root itself; the root's own name is not part of a path.
    Transform* target = path.empty() ? &nestedRoot.GetTransform() : nestedRoot.GetTransform().Find(path);
    if (target == nullptr) {
      m_ctx.Error("no object at this path in the template");
      continue;
    }
    if (!settings.IsObject()) {
      m_ctx.Error("expected an object");
      continue;
    }
    for (const auto& [key, value] : settings.Members()) {
      if (!TemplateKeyAllowed(kTemplateOverrideKeys, key)) {
        auto inner = m_ctx.Key(key);
        m_ctx.Error("unknown key of an override");
      }
    }
    GameObject& object = target->GetGameObject();
    std::vector<ReadContext::PendingRef> local;
    m_ctx.SetPendingRefs(&local);
    // Runs before the "components" part below, so the same override can edit a component it has
    // just added.
    ReadObjectSettings(object, settings, true);
    ResolveRefs(nestedRoot, local);
    const JsonValue* components = settings.Find("components");
    if (components == nullptr) {
      continue;
    }
    auto componentsScope = m_ctx.Key("components");
    if (!components->IsObject()) {
      m_ctx.Error("expected an object of component types");
      continue;
    }
    for (const auto& [typeKey, fields] : components->Members()) {
      auto typeScope = m_ctx.Key(typeKey);
      // "Rigidbody" is the first Rigidbody of the object, "Rigidbody#1" the second.
      std::string_view typeName = typeKey;
      int index = 0;
      // "Rigidbody#1" splits into the name "Rigidbody" and the digits "1"; without '#' the index
      // stays 0. The whole tail must be a number from 0 up: "Rigidbody#" has no digits, "#1x"
      // leaves a character over and "#-1" is negative, so these are refused.
      if (size_t hash = typeKey.find('#'); hash != std::string::npos) {
        typeName = std::string_view(typeKey).substr(0, hash);
        std::string_view digits = std::string_view(typeKey).substr(hash + 1);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) {
          m_ctx.Error("bad component index");
          continue;
        }
      }
      Component* match = nullptr;
      int seen = 0;
      // `seen` goes up only on a name match, because && stops early. With index 1 the first
      // Rigidbody compares 0 and is passed over, the second compares 1 and is taken. Names must be
      // equal, so a subclass does not count.
      for (Component* c : object.GetComponents()) {
        if (c->GetType().Name() == typeName && seen++ == index) {
          match = c;
          break;
        }
      }
      if (match == nullptr) {
        m_ctx.Error("the object has no such component");
        continue;
      }
      if (!fields.IsObject()) {
        m_ctx.Error("expected an object of fields");
        continue;
      }
      std::vector<ReadContext::PendingRef> fieldRefs;
      m_ctx.SetPendingRefs(&fieldRefs);
      // False because the key already names the type; a "type" entry here is looked up like an
      // ordinary field.
      ReadComponentFields(*match, fields, false);
      ResolveRefs(nestedRoot, fieldRefs);
    }
  }
}

// Paths lead downward from `scopeRoot`, so a reference written inside an instance cannot reach the
// surrounding template. An empty path means `scopeRoot` itself. A reference that fails is reported
// and the rest are still resolved.
void TemplateLoader::ResolveRefs(GameObject& scopeRoot, std::vector<ReadContext::PendingRef>& pending) {
  for (ReadContext::PendingRef& ref : pending) {
    Transform* target =
        ref.objectPath.empty() ? &scopeRoot.GetTransform() : scopeRoot.GetTransform().Find(ref.objectPath);
    if (target == nullptr) {
      // Uses the path saved with the reference, because the context has moved on since it was
      // read.
      m_ctx.ErrorAt(ref.jsonPath,
                    "no object at \"" + ref.objectPath + "\" from the root of " +
                        (scopeRoot.GetName().empty() ? std::string("the template") : scopeRoot.GetName()));
      continue;
    }
    std::string error;
    if (!ref.resolver(target->GetGameObject(), ref.componentType, *ref.slot, error)) {
      m_ctx.ErrorAt(ref.jsonPath, error);
    }
  }
  pending.clear();
}

}  // namespace engine
