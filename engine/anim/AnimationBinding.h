#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Object;

/// A value an animation curve can drive.
enum class AnimatedProperty : uint8_t {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalEulerAnglesX,
  LocalEulerAnglesY,
  LocalEulerAnglesZ,
  AnchoredPositionX,
  AnchoredPositionY,
  SizeDeltaX,
  SizeDeltaY,
  CanvasGroupAlpha,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  GameObjectActive,
};

/// Where an animation curve writes: (component type, property) names as content spells them,
/// and the object found for them at run time.
///
/// | type | properties |
/// |---|---|
/// | "Transform" (any transform) | "localPosition.x/y/z", "localScale.x/y/z", "localEulerAngles.x/y/z" |
/// | "RectTransform" | those, and "anchoredPosition.x/y", "sizeDelta.x/y" |
/// | "CanvasGroup" | "alpha" |
/// | "Graphic", "Image", "RawImage", "Text" | "color.r/g/b/a" |
/// | "GameObject" | "active" (on above 0.5) |
class AnimationBinding {
 public:
  /// The property `property` of `type`; false when the pair is not one of the table's.
  static bool Parse(std::string_view type, std::string_view property, AnimatedProperty& out);
  /// The object at `path` below `root` ("" for `root` itself, "Panel/Title" for a grandchild)
  /// and its component of `type`; false when either is missing.
  bool Bind(GameObject& root, const std::string& path, std::string_view type, AnimatedProperty property);

  /// The bound value now (0 when the target is gone).
  float Read() const;
  /// Writes the bound value (nothing when the target is gone).
  void Write(float value) const;
  bool IsEulerAngle() const;
  /// 0, 1 or 2 for the x, y or z of a vector property.
  int ComponentIndex() const;
  AnimatedProperty Property() const { return m_property; }
  /// The component (or object) written.
  Object* Target() const { return m_target.Get(); }

 private:
  Ref<Object> m_target;
  AnimatedProperty m_property = AnimatedProperty::LocalPositionX;
};

}  // namespace engine
