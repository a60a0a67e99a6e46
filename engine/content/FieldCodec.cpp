/*
 * Converts field values between content JSON and memory: the shared helpers the codec templates
 * call, then the codecs for rotations, colours and layer masks. A reader checks the JSON's shape
 * first, reports a mismatch to the read context at the current path, and leaves the field as it
 * was when the JSON is of the wrong kind. Records recurse: each key finds its field, whose own
 * reader may come back to these helpers. Asset references are loaded on the spot, while object
 * references are handed to the context to be resolved later. Writers produce forms the readers
 * accept, and tell the write context when a reference has to be written as null.
 */
#include "engine/content/FieldCodec.h"

#include <cmath>

#include "engine/content/ProjectSettings.h"

namespace engine {

namespace codec {

void ExpectedError(ReadContext& ctx, std::string_view expected, const JsonValue& found) {
  ctx.Error("expected " + std::string(expected) + ", found " +
            std::string(JsonValue::KindName(found.GetKind())));
}

// `out` is overwritten before the finite check, so a caller may use it only when this returns
// true.
bool ReadFinite(const JsonValue& json, ReadContext& ctx, double& out) {
  if (!json.IsNumber()) {
    ExpectedError(ctx, "a number", json);
    return false;
  }
  out = json.AsNumber();
  if (!std::isfinite(out)) {
    ctx.Error("number out of range");
    return false;
  }
  return true;
}

// Both bounds are inclusive, and `out` is written only on success. A uint8_t field passes [0,
// 255], so 256 is reported and the field keeps its value.
bool ReadInteger(const JsonValue& json, ReadContext& ctx, int64_t min, int64_t max, int64_t& out) {
  if (!json.IsNumber()) {
    ExpectedError(ctx, "a whole number", json);
    return false;
  }
  if (!json.IsInteger()) {
    ctx.Error("expected a whole number");
    return false;
  }
  int64_t v = json.AsInteger();
  if (v < min || v > max) {
    ctx.Error(std::to_string(v) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) +
              "]");
    return false;
  }
  out = v;
  return true;
}

// A `minCount` of 0 means exactly `count` numbers. Otherwise shorter arrays pass too, and the
// entries of `out` past the array's end are untouched, so the caller must preset them. A bad item
// stops the read with the earlier ones already stored, which is why the codecs read into a local
// array and assign the field only on success.
bool ReadFloats(const JsonValue& json, ReadContext& ctx, size_t count, float* out, size_t minCount) {
  size_t least = minCount == 0 ? count : minCount;
  const std::string expected =
      least == count ? "an array of " + std::to_string(count) + " numbers"
                     : "an array of " + std::to_string(least) + " to " + std::to_string(count) + " numbers";
  if (!json.IsArray() || json.Size() < least || json.Size() > count) {
    ctx.Error("expected " + expected);
    return false;
  }
  for (size_t i = 0; i < json.Size(); ++i) {
    const JsonValue& item = json.Items()[i];
    // A double can be finite and still not fit a float: 1e39 passes isfinite but is beyond about
    // 3.4e38, where the cast below would be undefined.
    if (!item.IsNumber() || !std::isfinite(item.AsNumber()) ||
        std::abs(item.AsNumber()) > static_cast<double>(std::numeric_limits<float>::max())) {
      ctx.Error("expected " + expected);
      return false;
    }
    out[i] = static_cast<float>(item.AsNumber());
  }
  return true;
}

JsonValue WriteFloats(const float* values, size_t count) {
  JsonValue out = JsonValue::MakeArray();
  for (size_t i = 0; i < count; ++i) {
    out.Push(JsonValue(values[i]));
  }
  return out;
}

// `isNull` separates the two null results: an explicit JSON null, on which the shared_ptr codec
// clears the field, and a failure, on which it keeps the old value.
std::shared_ptr<Asset> LoadAsset(const JsonValue& json, ReadContext& ctx, bool& isNull, bool holdsTemplate) {
  isNull = json.IsNull();
  if (isNull) {
    return nullptr;
  }
  const JsonValue* path = json.IsObject() ? json.Find("asset") : nullptr;
  // The size check rejects extra keys beside "asset", so a misspelt or misplaced member is
  // reported instead of ignored.
  if (path == nullptr || !path->IsString() || json.Size() != 1) {
    ctx.Error("expected {\"asset\": \"path\"} or null");
    return nullptr;
  }
  if (ctx.Assets() == nullptr) {
    ctx.Error("asset references cannot be resolved here");
    return nullptr;
  }
  std::string normalized;
  std::string error;
  if (!AssetDatabase::NormalizePath(path->AsString(), normalized, error)) {
    ctx.Error(error);
    return nullptr;
  }
  // Counted before the load, so that the message below says "(see above)" only when the load
  // itself added errors.
  size_t before = ctx.Assets()->Errors().size();
  std::shared_ptr<Asset> asset =
      holdsTemplate ? ctx.Assets()->LoadReferencedTemplate(normalized, ctx) : ctx.Assets()->Load(normalized);
  if (!asset) {
    // The referenced file reports its own problems; this line says who needed it.
    ctx.Error("cannot load asset \"" + normalized + "\"" +
              (ctx.Assets()->Errors().size() > before ? " (see above)" : ""));
  }
  return asset;
}

JsonValue WriteAsset(const Asset* asset, WriteContext& ctx) {
  if (asset == nullptr) {
    return JsonValue();
  }
  // An asset without a path cannot be named in JSON. It is written as null like an empty field,
  // and the note lets the writer tell the two apart.
  if (asset->GetAssetPath().empty()) {
    ctx.NoteUnresolved();
    return JsonValue();
  }
  JsonValue out = JsonValue::MakeObject();
  out.Set("asset", asset->GetAssetPath());
  return out;
}

// The address of `slot` is kept until the reference is resolved, so the field must not move in the
// meantime. The vector codec fits this by sizing its array before it reads the elements.
void ReadRef(ObjectId& slot, const JsonValue& json, ReadContext& ctx, ReadContext::RefResolver resolver) {
  if (json.IsNull()) {
    slot = ObjectId{};
    return;
  }
  const JsonValue* path = json.IsObject() ? json.Find("ref") : nullptr;
  const JsonValue* component = json.IsObject() ? json.Find("component") : nullptr;
  // One member for "ref", plus one if "component" is there. {"ref": "a", "x": 1} has two members
  // where one is expected, so it is an error.
  size_t expectedSize = 1 + (component != nullptr ? 1 : 0);
  if (path == nullptr || !path->IsString() || (component != nullptr && !component->IsString()) ||
      json.Size() != expectedSize) {
    ctx.Error("expected {\"ref\": \"path\"} (with an optional \"component\") or null");
    return;
  }
  ctx.DeferRef(&slot, path->AsString(), component != nullptr ? component->AsString() : std::string(),
               resolver);
}

JsonValue WriteRef(ObjectId id, bool isGameObject, WriteContext& ctx) {
  if (id.IsNull()) {
    return JsonValue();
  }
  std::string path;
  std::string componentType;
  if (!ctx.PathOf(id, path, componentType)) {
    ctx.NoteUnresolved();
    return JsonValue();
  }
  JsonValue out = JsonValue::MakeObject();
  out.Set("ref", path);
  if (!isGameObject && !componentType.empty()) {
    out.Set("component", componentType);
  }
  return out;
}

// Walks the JSON's keys, not the type's fields, so a field absent from the JSON is never touched.
// An unknown key is reported and the remaining ones are still read.
void ReadRecord(void* record, const TypeInfo& type, const JsonValue& json, ReadContext& ctx) {
  if (!json.IsObject()) {
    ExpectedError(ctx, "an object", json);
    return;
  }
  for (const auto& [key, value] : json.Members()) {
    // Must live until the field has been read, so that errors from nested values carry this key in
    // their path.
    auto scope = ctx.Key(key);
    const FieldInfo* field = type.FindField(key);
    if (field == nullptr) {
      ctx.Error("unknown field of " + type.Name());
      continue;
    }
    field->Read(record, value, ctx);
  }
}

JsonValue WriteRecord(const void* record, const TypeInfo& type, WriteContext& ctx) {
  JsonValue out = JsonValue::MakeObject();
  for (const FieldInfo* field : type.Fields()) {
    out.Set(field->Name(), field->Write(record, ctx));
  }
  return out;
}

}  // namespace codec

void FieldCodec<Quaternion>::Read(Quaternion& value, const JsonValue& json, ReadContext& ctx) {
  float f[3];
  if (codec::ReadFloats(json, ctx, 3, f)) {
    value = Quaternion::Euler(f[0], f[1], f[2]);
  }
}

JsonValue FieldCodec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
  // Rounded to a thousandth of a degree so that writing, reading and writing again is stable.
  Vector3 e = q.EulerAngles();
  float f[3] = {e.x, e.y, e.z};
  for (float& v : f) {
    v = std::round(v * 1000.0f) / 1000.0f;
    // Rounding can reach a full turn: 359.9999 becomes 360, which is written as 0.
    if (v >= 360.0f) {
      v -= 360.0f;
    }
  }
  return codec::WriteFloats(f, 3);
}

void FieldCodec<Color>::Read(Color& value, const JsonValue& json, ReadContext& ctx) {
  if (json.IsString()) {
    const std::string& s = json.AsString();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') {
        return c - '0';
      }
      if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
      }
      if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
      }
      return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return;
    }
    // Alpha starts at 1 for the six-digit form, whose loop fills only three channels. In
    // "#FF8000", i = 1 reads '8' and '0': 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      int hi = hex(s[1 + 2 * i]);
      int lo = hex(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) {
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
      }
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    value = Color(channels[0], channels[1], channels[2], channels[3]);
    return;
  }
  // The preset alpha of 1 stays when the array has only three numbers.
  float f[4] = {0, 0, 0, 1};
  if (codec::ReadFloats(json, ctx, 4, f, 3)) {
    value = Color(f[0], f[1], f[2], f[3]);
  }
}

void FieldCodec<LayerMask>::Read(LayerMask& value, const JsonValue& json, ReadContext& ctx) {
  if (json.IsNumber()) {
    int64_t bits = 0;
    // The range spans signed and unsigned 32-bit spellings of a mask: -1 and 4294967295 both set
    // all 32 bits.
    if (codec::ReadInteger(json, ctx, INT32_MIN, UINT32_MAX, bits)) {
      value = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    }
    return;
  }
  if (!json.IsArray()) {
    codec::ExpectedError(ctx, "an array of layer names", json);
    return;
  }
  uint32_t bits = 0;
  for (size_t i = 0; i < json.Size(); ++i) {
    auto scope = ctx.Index(i);
    const JsonValue& item = json.Items()[i];
    int layer = item.IsString() ? ctx.Project().NameToLayer(item.AsString()) : -1;
    // A bad entry is reported and skipped; the mask is still assigned from the names that were
    // found. An empty array gives an empty mask.
    if (layer < 0) {
      ctx.Error(item.IsString() ? "unknown layer \"" + item.AsString() + "\""
                                : std::string("expected a layer name"));
      continue;
    }
    bits |= 1u << layer;
  }
  value = LayerMask(static_cast<int32_t>(bits));
}

JsonValue FieldCodec<LayerMask>::Write(const LayerMask& mask, WriteContext&) {
  const ProjectSettings& project = ProjectSettings::Current();
  JsonValue names = JsonValue::MakeArray();
  // Unsigned, so that a mask with bit 31 set is written as a positive number if it falls back to
  // the number form, which Read accepts.
  auto bits = static_cast<uint32_t>(mask.value);
  for (int layer = 0; layer < 32; ++layer) {
    if ((bits >> layer) & 1u) {
      std::string_view name = project.LayerToName(layer);
      if (name.empty()) {
        return JsonValue(static_cast<int64_t>(bits));  // unnamed layers only fit the number form
      }
      names.Push(std::string(name));
    }
  }
  return names;
}

}  // namespace engine
