#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class JsonValue;
class ReadContext;
class WriteContext;
class RemapTable;

/// What a reflected type is: a scene component, a data asset loaded from its own file, or a
/// plain record nested inside either.
enum class TypeKind : uint8_t { Component, DataAsset, Record };

/// Hooks a component type overrides. Only types with per-frame hooks sit in the engine's hook lists;
/// physics calls collision and trigger hooks only on types that override them.
enum HookMask : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  /// Overrides one of the collision hooks (OnCollisionEnter, Stay or Exit).
  kHookCollision = 1u << 3,
  /// Overrides one of the trigger hooks (OnTriggerEnter, Stay or Exit).
  kHookTrigger = 1u << 4,
};

/// One authored field of a reflected type: reads it from content, writes it back, copies it
/// between two instances (for Instantiate) and remaps the object references it holds.
/// `owner` always points at the type's root base: `Component*` for components, `DataAsset*` for
/// data assets, the record itself for records.
class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : m_name(std::move(name)) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  const std::string& Name() const { return m_name; }

  /// Sets the field from `json`; problems go to `ctx` as errors and leave the field unchanged.
  virtual void Read(void* owner, const JsonValue& json, ReadContext& ctx) const = 0;
  /// The field's value as content JSON.
  virtual JsonValue Write(const void* owner, WriteContext& ctx) const = 0;
  /// Assigns the field of `src` to the field of `dst` (same type).
  virtual void Copy(void* dst, const void* src) const = 0;
  /// Rewrites object references that the table maps (references into a copied tree).
  virtual void Remap(void* owner, const RemapTable& table) const = 0;
  /// Whether the field can hold object references at all (lets cloning skip most fields).
  virtual bool HoldsRefs() const = 0;

 private:
  std::string m_name;
};

/// Reflection data of one type: its name, base, fields (base fields first) and how to make one.
/// Built once per type on first use and never changed afterwards.
class TypeInfo {
 public:
  using ComponentFactory = std::unique_ptr<Component> (*)();
  using DataAssetFactory = std::shared_ptr<DataAsset> (*)();

  TypeInfo(std::string name, TypeKind kind, const TypeInfo* base);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  const std::string& Name() const { return m_name; }
  TypeKind Kind() const { return m_kind; }
  const TypeInfo* Base() const { return m_base; }

  /// Every field, the base type's first, in registration order.
  const std::vector<const FieldInfo*>& Fields() const { return m_fields; }
  /// The field called `name`, or nullptr.
  const FieldInfo* FindField(std::string_view name) const;
  /// Whether any field may hold object references.
  bool HoldsRefs() const { return m_holdsRefs; }

  /// Whether this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const;

  /// How to make a default component of this type; null for abstract types and other kinds
  /// (Component::CreateOfType makes one).
  ComponentFactory GetComponentFactory() const { return m_componentFactory; }
  /// Makes a default data asset; nullptr for abstract types or types of another kind.
  std::shared_ptr<DataAsset> CreateDataAsset() const;
  bool IsAbstract() const { return m_componentFactory == nullptr && m_dataAssetFactory == nullptr; }

  /// Hooks (HookMask bits) the type overrides anywhere below Component (recorded by Component's
  /// DescribeReflected when the type registers).
  uint32_t Hooks() const { return m_hooks; }

  // Set up by TypeBuilder while the type registers.
  void AddField(std::unique_ptr<FieldInfo> field);
  void SetFactories(ComponentFactory component, DataAssetFactory dataAsset);
  void SetHooks(uint32_t hooks) { m_hooks = hooks; }

 private:
  std::string m_name;
  TypeKind m_kind;
  const TypeInfo* m_base;
  std::vector<std::unique_ptr<FieldInfo>> m_ownFields;
  std::vector<const FieldInfo*> m_fields;
  bool m_holdsRefs = false;
  ComponentFactory m_componentFactory = nullptr;
  DataAssetFactory m_dataAssetFactory = nullptr;
  uint32_t m_hooks = 0;
};

/// Every reflected type by name. Types register from static initialisers of their own source
/// files; lookups are by the exact type name used in content ("BoxCollider").
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// The type called `name`, or nullptr.
  const TypeInfo* Find(std::string_view name) const;
  /// All types, in registration order.
  const std::vector<const TypeInfo*>& All() const { return m_types; }

  /// Adds a type; a second type with the same name is a programming error and aborts.
  void Add(const TypeInfo& type);

 private:
  std::vector<const TypeInfo*> m_types;
  std::unordered_map<std::string_view, const TypeInfo*> m_byName;  // keys view the types' names
};

}  // namespace engine
