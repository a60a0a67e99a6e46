#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Sizes a layout group's child asks for, overriding what its graphics and groups report: each
/// value below 0 is unset. With `m_ignoreLayout` the layout groups leave the object alone.
class LayoutElement : public Component {
  PF_COMPONENT(LayoutElement, Component)

 public:
  bool GetIgnoreLayout() const { return m_ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }
  /// Axis 0 is the width, 1 the height.
  float GetMinSize(int axis) const { return axis == 0 ? m_minWidth : m_minHeight; }
  float GetPreferredSize(int axis) const { return axis == 0 ? m_preferredWidth : m_preferredHeight; }
  float GetFlexibleSize(int axis) const { return axis == 0 ? m_flexibleWidth : m_flexibleHeight; }
  void SetMinSize(int axis, float size) { (axis == 0 ? m_minWidth : m_minHeight) = size; }
  void SetPreferredSize(int axis, float size) { (axis == 0 ? m_preferredWidth : m_preferredHeight) = size; }
  void SetFlexibleSize(int axis, float size) { (axis == 0 ? m_flexibleWidth : m_flexibleHeight) = size; }

 private:
  bool m_ignoreLayout = false;
  float m_minWidth = -1.0f;
  float m_minHeight = -1.0f;
  float m_preferredWidth = -1.0f;
  float m_preferredHeight = -1.0f;
  float m_flexibleWidth = -1.0f;
  float m_flexibleHeight = -1.0f;
};

}  // namespace engine
