/*
 * Converts freeze flags between content and their enum value. Read builds its result in a local
 * and assigns it only once the whole input is accepted, so an error leaves the old value. Write
 * produces a name or a number, and Read takes both.
 */
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

void FieldCodec<RigidbodyConstraints>::Read(RigidbodyConstraints& value, const JsonValue& json,
                                            ReadContext& ctx) {
  constexpr int64_t kAllFlags = static_cast<int64_t>(RigidbodyConstraints::FreezeAll);
  if (json.IsNumber()) {
    int64_t bits = 0;
    if (!codec::ReadInteger(json, ctx, 0, kAllFlags, bits)) {
      return;
    }
    // The range check alone would let 1 through, which is no flag. 6 passes as FreezePositionX
    // with FreezePositionY.
    if ((bits & ~kAllFlags) != 0) {
      ctx.Error("not a combination of freeze flags");
      return;
    }
    value = static_cast<RigidbodyConstraints>(bits);
    return;
  }
  auto readName = [&ctx](const JsonValue& item, RigidbodyConstraints& out) {
    if (!item.IsString()) {
      codec::ExpectedError(ctx, "a member name", item);
      return false;
    }
    if (!EnumFromName(item.AsString(), out)) {
      ctx.Error("unknown member \"" + item.AsString() + "\"");
      return false;
    }
    return true;
  };
  if (json.IsString()) {
    RigidbodyConstraints flags = RigidbodyConstraints::None;
    if (readName(json, flags)) {
      value = flags;
    }
    return;
  }
  if (!json.IsArray()) {
    codec::ExpectedError(ctx, "a member name or an array of them", json);
    return;
  }
  // An empty array therefore means None, and repeated names are harmless.
  RigidbodyConstraints flags = RigidbodyConstraints::None;
  bool ok = true;
  for (size_t i = 0; i < json.Size(); ++i) {
    auto scope = ctx.Index(i);
    RigidbodyConstraints one = RigidbodyConstraints::None;
    if (readName(json.Items()[i], one)) {
      flags = flags | one;
    } else {
      // Goes on after a bad item so that later ones are reported too.
      ok = false;
    }
  }
  if (ok) {
    value = flags;
  }
}

JsonValue FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& value, WriteContext&) {
  // Only exact matches get a name: 14 becomes "FreezePosition", while 6 is written as a number.
  for (const auto& member : EnumMembers<RigidbodyConstraints>()) {
    if (member.value == value) {
      return JsonValue(std::string(member.name));
    }
  }
  return JsonValue(static_cast<int64_t>(value));
}

}  // namespace engine
