/*
 * Reads and writes one clip curve as JSON. Read collects the members into a separate value, checks
 * the type and property pair through AnimationBinding::Parse, and replaces the caller's value only
 * when nothing failed.
 */
#include "engine/anim/AnimationClipCurve.h"

namespace engine {

void FieldCodec<AnimationClipCurve>::Read(AnimationClipCurve& value, const JsonValue& json,
                                          ReadContext& ctx) {
  if (!json.IsObject()) {
    codec::ExpectedError(ctx, "a curve binding {\"path\", \"type\", \"property\", \"curve\"}", json);
    return;
  }
  AnimationClipCurve read;
  bool ok = true;
  bool hasType = false;
  bool hasProperty = false;
  bool hasCurve = false;
  for (const auto& [key, item] : json.Members()) {
    auto scope = ctx.Key(key);
    if (key == "path" || key == "type" || key == "property") {
      if (!item.IsString()) {
        codec::ExpectedError(ctx, "a string", item);
        // Reading goes on after a bad member, so one pass reports the errors of the others too.
        ok = false;
        continue;
      }
      (key == "path" ? read.path : (key == "type" ? read.type : read.property)) = item.AsString();
      hasType = hasType || key == "type";
      hasProperty = hasProperty || key == "property";
    } else if (key == "curve") {
      // The curve's Read returns nothing, so a grown error count is how its failure is noticed.
      const size_t before = ctx.ErrorCount();
      FieldCodec<AnimationCurve>::Read(read.curve, item, ctx);
      ok = ok && ctx.ErrorCount() == before;
      hasCurve = true;
    } else {
      ctx.Error("unknown curve member \"" + key + "\"; expected path, type, property or curve");
      ok = false;
    }
  }
  // "path" is not required: left empty, it means the animator's own object. A "type" that is not a
  // string also ends up here, because its flag was never set.
  if (!hasType || !hasProperty || !hasCurve) {
    ctx.Error("a curve binding needs \"type\", \"property\" and \"curve\"");
    return;
  }
  if (!AnimationBinding::Parse(read.type, read.property, read.target)) {
    auto scope = ctx.Key("property");
    ctx.Error("\"" + read.type + "\" has no animatable property \"" + read.property + "\"");
    return;
  }
  if (ok) {
    value = std::move(read);
  }
}

JsonValue FieldCodec<AnimationClipCurve>::Write(const AnimationClipCurve& value, WriteContext& ctx) {
  JsonValue out = JsonValue::MakeObject();
  // Left out when empty, which Read turns back into an empty path.
  if (!value.path.empty()) {
    out.Set("path", JsonValue(value.path));
  }
  out.Set("type", JsonValue(value.type));
  out.Set("property", JsonValue(value.property));
  out.Set("curve", FieldCodec<AnimationCurve>::Write(value.curve, ctx));
  return out;
}

}  // namespace engine
