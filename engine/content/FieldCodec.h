#pragma once

// How each kind of field value is read from content JSON, written back, and remapped when a tree
// is copied. A field type without a codec does not compile. Codecs for engine types that live
// elsewhere (curves, gradients, references to objects and components in engine/scene) are
// defined beside those types.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/DeferredAsset.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/JsonValue.h"
#include "engine/content/LayerMask.h"
#include "engine/content/ReadContext.h"
#include "engine/content/RemapTable.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/WriteContext.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

template <typename T>
struct FieldCodec;  // no codec for this field type: add one or change the field's type

namespace codec {

/// Reports "expected X, found Y" at the current path.
void ExpectedError(ReadContext& ctx, std::string_view expected, const JsonValue& found);
/// Reads a finite number; false (with an error) otherwise.
bool ReadFinite(const JsonValue& json, ReadContext& ctx, double& out);
/// Reads a whole number within [min, max]; false (with an error) otherwise.
bool ReadInteger(const JsonValue& json, ReadContext& ctx, int64_t min, int64_t max, int64_t& out);
/// Reads an array of exactly `count` finite numbers into `out`.
bool ReadFloats(const JsonValue& json, ReadContext& ctx, size_t count, float* out, size_t minCount = 0);
JsonValue WriteFloats(const float* values, size_t count);
/// Resolves the asset at `path` for a field; errors go to `ctx`. Null when it cannot be loaded.
/// A field that holds a deferred asset (a template) may get a pending one
/// (AssetDatabase::LoadReferencedTemplate).
std::shared_ptr<Asset> LoadAsset(const JsonValue& json, ReadContext& ctx, bool& isNull,
                                 bool holdsTemplate = false);
JsonValue WriteAsset(const Asset* asset, WriteContext& ctx);
/// Reads {"ref": path, "component": type} into a pending reference, which `resolver` finds once
/// the template tree is complete (the reference codec, engine/scene/RefFieldCodec.h).
void ReadRef(ObjectId& slot, const JsonValue& json, ReadContext& ctx, ReadContext::RefResolver resolver);
JsonValue WriteRef(ObjectId id, bool isGameObject, WriteContext& ctx);
/// Reads the members of a record object against the record's fields.
void ReadRecord(void* record, const TypeInfo& type, const JsonValue& json, ReadContext& ctx);
JsonValue WriteRecord(const void* record, const TypeInfo& type, WriteContext& ctx);

}  // namespace codec

template <>
struct FieldCodec<bool> {
  static constexpr bool kHoldsRefs = false;
  static void Read(bool& value, const JsonValue& json, ReadContext& ctx) {
    if (!json.IsBool()) {
      codec::ExpectedError(ctx, "a boolean", json);
      return;
    }
    value = json.AsBool();
  }
  static JsonValue Write(const bool& value, WriteContext&) { return JsonValue(value); }
  static void Remap(bool&, const RemapTable&) {}
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static constexpr bool kHoldsRefs = false;
  static void Read(T& value, const JsonValue& json, ReadContext& ctx) {
    int64_t v = 0;
    constexpr int64_t kMax =
        std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
            ? std::numeric_limits<int64_t>::max()
            : static_cast<int64_t>(std::numeric_limits<T>::max());
    if (codec::ReadInteger(json, ctx, static_cast<int64_t>(std::numeric_limits<T>::min()), kMax, v)) {
      value = static_cast<T>(v);
    }
  }
  static JsonValue Write(const T& value, WriteContext&) { return JsonValue(static_cast<int64_t>(value)); }
  static void Remap(T&, const RemapTable&) {}
};

/// Numbers; JSON has no infinities, so they are written as the strings "Infinity" and
/// "-Infinity" (unbreakable joints, unlimited forces).
template <typename T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static constexpr bool kHoldsRefs = false;
  static void Read(T& value, const JsonValue& json, ReadContext& ctx) {
    if (json.IsString() && (json.AsString() == "Infinity" || json.AsString() == "-Infinity")) {
      value = json.AsString()[0] == '-' ? -std::numeric_limits<T>::infinity()
                                        : std::numeric_limits<T>::infinity();
      return;
    }
    double v = 0;
    if (!codec::ReadFinite(json, ctx, v)) {
      return;
    }
    if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      ctx.Error("number out of range");
      return;
    }
    value = static_cast<T>(v);
  }
  static JsonValue Write(const T& value, WriteContext&) {
    if (std::isinf(value)) {
      return JsonValue(std::string(value < 0 ? "-Infinity" : "Infinity"));
    }
    return JsonValue(value);
  }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool kHoldsRefs = false;
  static void Read(std::string& value, const JsonValue& json, ReadContext& ctx) {
    if (!json.IsString()) {
      codec::ExpectedError(ctx, "a string", json);
      return;
    }
    value = json.AsString();
  }
  static JsonValue Write(const std::string& value, WriteContext&) { return JsonValue(value); }
  static void Remap(std::string&, const RemapTable&) {}
};

template <NamedEnum E>
struct FieldCodec<E> {
  static constexpr bool kHoldsRefs = false;
  static void Read(E& value, const JsonValue& json, ReadContext& ctx) {
    if (!json.IsString()) {
      codec::ExpectedError(ctx, "a member name", json);
      return;
    }
    if (!EnumFromName(json.AsString(), value)) {
      std::string names;
      for (const auto& m : EnumMembers<E>()) {
        names += names.empty() ? "" : ", ";
        names += m.name;
      }
      ctx.Error("unknown member \"" + json.AsString() + "\"; expected one of " + names);
    }
  }
  static JsonValue Write(const E& value, WriteContext&) { return JsonValue(EnumName(value)); }
  static void Remap(E&, const RemapTable&) {}
};

/// Flag sets: an array of member names whose bits are combined, a single member name, or a
/// number. Written back as the array of names when the members cover every set bit, else as the
/// number.
template <FlagEnum E>
struct FieldCodec<E> {
  static constexpr bool kHoldsRefs = false;
  using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;
  static void Read(E& value, const JsonValue& json, ReadContext& ctx) {
    if (json.IsNumber()) {
      int64_t v = 0;
      if (codec::ReadInteger(json, ctx, 0, static_cast<int64_t>(std::numeric_limits<Bits>::max()), v)) {
        value = static_cast<E>(static_cast<Bits>(v));
      }
      return;
    }
    if (json.IsString()) {
      ReadName(value, json, ctx);
      return;
    }
    if (!json.IsArray()) {
      codec::ExpectedError(ctx, "an array of member names", json);
      return;
    }
    Bits bits = 0;
    bool ok = true;
    const auto& items = json.Items();
    for (size_t i = 0; i < items.size(); ++i) {
      auto scope = ctx.Index(i);
      E member{};
      if (!ReadName(member, items[i], ctx)) {
        ok = false;
        continue;
      }
      bits = static_cast<Bits>(bits | static_cast<Bits>(member));
    }
    if (ok) {
      value = static_cast<E>(bits);
    }
  }
  static JsonValue Write(const E& value, WriteContext&) {
    const auto bits = static_cast<Bits>(value);
    Bits covered = 0;
    JsonValue names = JsonValue::MakeArray();
    for (const auto& m : EnumMembers<E>()) {
      const auto memberBits = static_cast<Bits>(m.value);
      if (memberBits != 0 && (bits & memberBits) == memberBits && (covered & memberBits) != memberBits) {
        covered = static_cast<Bits>(covered | memberBits);
        names.Push(JsonValue(std::string(m.name)));
      }
    }
    if (covered != bits) {
      return JsonValue(static_cast<int64_t>(bits));
    }
    return names;
  }
  static void Remap(E&, const RemapTable&) {}

 private:
  static bool ReadName(E& out, const JsonValue& json, ReadContext& ctx) {
    if (!json.IsString()) {
      codec::ExpectedError(ctx, "a member name", json);
      return false;
    }
    if (EnumFromName(json.AsString(), out)) {
      return true;
    }
    std::string names;
    for (const auto& m : EnumMembers<E>()) {
      names += names.empty() ? "" : ", ";
      names += m.name;
    }
    ctx.Error("unknown member \"" + json.AsString() + "\"; expected one of " + names);
    return false;
  }
};

template <>
struct FieldCodec<Vector2> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vector2& value, const JsonValue& json, ReadContext& ctx) {
    float f[2];
    if (codec::ReadFloats(json, ctx, 2, f)) {
      value = Vector2(f[0], f[1]);
    }
  }
  static JsonValue Write(const Vector2& v, WriteContext&) {
    const float f[2] = {v.x, v.y};
    return codec::WriteFloats(f, 2);
  }
  static void Remap(Vector2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vector3> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vector3& value, const JsonValue& json, ReadContext& ctx) {
    float f[3];
    if (codec::ReadFloats(json, ctx, 3, f)) {
      value = Vector3(f[0], f[1], f[2]);
    }
  }
  static JsonValue Write(const Vector3& v, WriteContext&) {
    const float f[3] = {v.x, v.y, v.z};
    return codec::WriteFloats(f, 3);
  }
  static void Remap(Vector3&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vector4> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Vector4& value, const JsonValue& json, ReadContext& ctx) {
    float f[4];
    if (codec::ReadFloats(json, ctx, 4, f)) {
      value = Vector4(f[0], f[1], f[2], f[3]);
    }
  }
  static JsonValue Write(const Vector4& v, WriteContext&) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    return codec::WriteFloats(f, 4);
  }
  static void Remap(Vector4&, const RemapTable&) {}
};

/// Rotations are authored as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Quaternion& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const Quaternion& q, WriteContext&);
  static void Remap(Quaternion&, const RemapTable&) {}
};

/// Colours are [r, g, b] or [r, g, b, a] floats in 0-1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Color& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const Color& c, WriteContext&) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    return codec::WriteFloats(f, 4);
  }
  static void Remap(Color&, const RemapTable&) {}
};

/// Layer masks are arrays of layer names, or a number.
template <>
struct FieldCodec<LayerMask> {
  static constexpr bool kHoldsRefs = false;
  static void Read(LayerMask& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const LayerMask& mask, WriteContext&);
  static void Remap(LayerMask&, const RemapTable&) {}
};

/// References to assets and templates in other files: {"asset": "relative/path"}; null for none.
template <typename T>
requires std::derived_from<T, Asset>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr bool kHoldsRefs = false;
  static void Read(std::shared_ptr<T>& value, const JsonValue& json, ReadContext& ctx) {
    bool isNull = false;
    std::shared_ptr<Asset> asset = codec::LoadAsset(json, ctx, isNull, std::derived_from<T, DeferredAsset>);
    if (isNull) {
      value.reset();
      return;
    }
    if (!asset) {
      return;
    }
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      ctx.Error("asset \"" + asset->GetAssetPath() + "\" is not of the expected kind");
      return;
    }
    value = std::move(typed);
  }
  static JsonValue Write(const std::shared_ptr<T>& value, WriteContext& ctx) {
    return codec::WriteAsset(value.get(), ctx);
  }
  static void Remap(std::shared_ptr<T>&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static constexpr bool kHoldsRefs = FieldCodec<T>::kHoldsRefs;
  static void Read(std::vector<T>& value, const JsonValue& json, ReadContext& ctx) {
    if (!json.IsArray()) {
      codec::ExpectedError(ctx, "an array", json);
      return;
    }
    const auto& items = json.Items();
    value.clear();
    value.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      auto scope = ctx.Index(i);
      FieldCodec<T>::Read(value[i], items[i], ctx);
    }
  }
  static JsonValue Write(const std::vector<T>& value, WriteContext& ctx) {
    JsonValue out = JsonValue::MakeArray();
    for (const T& item : value) {
      out.Push(FieldCodec<T>::Write(item, ctx));
    }
    return out;
  }
  static void Remap(std::vector<T>& value, const RemapTable& table) {
    if constexpr (kHoldsRefs) {
      for (T& item : value) {
        FieldCodec<T>::Remap(item, table);
      }
    }
  }
};

template <typename T>
concept ReflectedRecord = requires {
  { T::kIsReflectedRecord } -> std::convertible_to<bool>;
  { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

/// Plain records are JSON objects of their fields; absent fields keep their defaults.
template <ReflectedRecord T>
struct FieldCodec<T> {
  // A record may hold references; the type knows once its fields are registered.
  static constexpr bool kHoldsRefs = true;
  static void Read(T& value, const JsonValue& json, ReadContext& ctx) {
    codec::ReadRecord(&value, T::StaticType(), json, ctx);
  }
  static JsonValue Write(const T& value, WriteContext& ctx) {
    return codec::WriteRecord(&value, T::StaticType(), ctx);
  }
  static void Remap(T& value, const RemapTable& table) {
    const TypeInfo& type = T::StaticType();
    if (!type.HoldsRefs()) {
      return;
    }
    for (const FieldInfo* field : type.Fields()) {
      field->Remap(&value, table);
    }
  }
};

}  // namespace engine
