/*
 * Writes an object tree as template JSON in two passes. The first walks the tree and registers the
 * path of each object and the owner of each component; the second builds the JSON, handing the
 * same context to the fields so that references can become paths. The first pass must finish
 * before the second starts, since a field may refer to an object later in the tree.
 */
#include "engine/scene/TemplateWriter.h"

#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/WriteContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {

// The root's path is empty and its children's paths are plain names, so a grandchild gets
// "Body/Pelvis", the form Transform::Find takes from the root.
void TemplateWriterCollectPaths(const GameObject& object, const std::string& path, WriteContext& ctx) {
  ctx.AddObject(object.GetInstanceId(), path);
  for (Component* c : object.GetComponents()) {
    ctx.AddComponent(c->GetInstanceId(), object.GetInstanceId(), c->GetType().Name());
  }
  for (Transform* child : object.GetTransform().GetChildren()) {
    const GameObject& o = child->GetGameObject();
    TemplateWriterCollectPaths(o, path.empty() ? o.GetName() : path + "/" + o.GetName(), ctx);
  }
}

JsonValue TemplateWriterFields(const Component& component, WriteContext& ctx) {
  JsonValue out = JsonValue::MakeObject();
  for (const FieldInfo* field : component.GetType().Fields()) {
    out.Set(field->Name(), field->Write(static_cast<const Component*>(&component), ctx));
  }
  return out;
}

JsonValue TemplateWriterObject(const GameObject& object, WriteContext& ctx) {
  JsonValue out = JsonValue::MakeObject();
  // Written even when it is the default, because the loader reports an object without a name.
  out.Set("name", object.GetName());
  if (object.GetTag() != "Untagged") {
    out.Set("tag", object.GetTag());
  }
  std::string_view layer = ProjectSettings::Current().LayerToName(object.GetLayer());
  // A layer without a name is left out, since the loader accepts layers by name only.
  if (object.GetLayer() != 0 && !layer.empty()) {
    out.Set("layer", std::string(layer));
  }
  if (!object.IsActiveSelf()) {
    out.Set("active", false);
  }
  const Transform& transform = object.GetTransform();
  JsonValue t = TemplateWriterFields(transform, ctx);
  // Without a "type" the loader makes a plain Transform, so the key is needed just for subclasses.
  if (&transform.GetType() != &Transform::StaticType()) {
    JsonValue typed = JsonValue::MakeObject();
    typed.Set("type", transform.GetType().Name());
    for (auto& [key, value] : t.Members()) {
      typed.Set(key, value);
    }
    t = std::move(typed);
  }
  out.Set("transform", std::move(t));
  JsonValue components = JsonValue::MakeArray();
  for (Component* c : object.GetComponents()) {
    // The component list can hold the transform too. It is already written above, and the loader
    // refuses one inside "components".
    if (c == &transform) {
      continue;
    }
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("type", c->GetType().Name());
    if (!c->IsEnabled()) {
      entry.Set("enabled", false);
    }
    JsonValue fields = TemplateWriterFields(*c, ctx);
    for (auto& [key, value] : fields.Members()) {
      entry.Set(key, std::move(value));
    }
    components.Push(std::move(entry));
  }
  if (components.Size() > 0) {
    out.Set("components", std::move(components));
  }
  JsonValue children = JsonValue::MakeArray();
  for (Transform* child : transform.GetChildren()) {
    children.Push(TemplateWriterObject(child->GetGameObject(), ctx));
  }
  if (children.Size() > 0) {
    out.Set("children", std::move(children));
  }
  return out;
}

}  // namespace

JsonValue TemplateWriter::Write(const GameObject& root) {
  WriteContext ctx;
  TemplateWriterCollectPaths(root, "", ctx);
  return TemplateWriterObject(root, ctx);
}

JsonValue TemplateWriter::Write(const Template& templ) {
  if (templ.Root() == nullptr) {
    return JsonValue::MakeObject();
  }
  return Write(*templ.Root());
}

}  // namespace engine
