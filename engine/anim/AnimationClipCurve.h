#pragma once

#include <string>

#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/content/FieldCodec.h"

namespace engine {

/// One curve of an animation clip and what it drives: the object at `path` below the animator's
/// object ("" for the object itself), its component of `type` and that component's `property`
/// (the names AnimationBinding lists). In content:
/// {"path": "Panel", "type": "RectTransform", "property": "anchoredPosition.y",
///  "curve": {"keys": [[0, -400], [0.3, 0]]}}; "path" may be left out.
struct AnimationClipCurve {
  std::string path;
  std::string type;
  std::string property;
  AnimationCurve curve;
  /// Parsed from type and property (checked when read).
  AnimatedProperty target = AnimatedProperty::LocalPositionX;
};

template <>
struct FieldCodec<AnimationClipCurve> {
  static constexpr bool kHoldsRefs = false;
  static void Read(AnimationClipCurve& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const AnimationClipCurve& value, WriteContext& ctx);
  static void Remap(AnimationClipCurve&, const RemapTable&) {}
};

}  // namespace engine
