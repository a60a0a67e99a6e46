#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// The camera that renders the skin shop's preview: enabled only while a shop window is open,
/// unless the skin system has it render a custom preview regardless. Main thread only.
class SkinPreviewCamera : public engine::Component {
  PF_COMPONENT(SkinPreviewCamera, engine::Component)

 public:
  /// Whether the camera renders only while a skin shop window is open.
  bool GetEnableOnlyIfSkinUnlockUIIsActive() const { return m_enableOnlyIfSkinUnlockUIIsActive; }
  void SetEnableOnlyIfSkinUnlockUIIsActive(bool on) { m_enableOnlyIfSkinUnlockUIIsActive = on; }
  /// Whether the camera should render now: always when not bound to the shop, else exactly while
  /// the skin system reports a shop window open.
  bool ShouldRender() const;

  /// Authored.
  bool m_enableOnlyIfSkinUnlockUIIsActive = true;
};

}  // namespace helperkit
