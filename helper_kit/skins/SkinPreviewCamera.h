#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// The camera that renders the skin shop's preview. Each frame its Camera (on the same object,
/// taken at start) is enabled exactly while a shop window is open (SkinSystem's IsSkinUIActive),
/// or always while the skin system has it show a custom preview (the switch off). Without a skin
/// system it stays off unless the switch is off. Main thread only.
class SkinPreviewCamera : public engine::Component {
  PF_COMPONENT(SkinPreviewCamera, engine::Component)

 public:
  /// Whether the camera renders only while a skin shop window is open.
  bool GetEnableOnlyIfSkinUnlockUIIsActive() const { return m_enableOnlyIfSkinUnlockUIIsActive; }
  void SetEnableOnlyIfSkinUnlockUIIsActive(bool on) { m_enableOnlyIfSkinUnlockUIIsActive = on; }
  /// Whether the camera should render now.
  bool ShouldRender() const;
  /// The camera switched, or null before start or without one.
  engine::Camera* GetCamera() const { return m_camera.Get(); }

  void Start() override;
  void Update() override;

 private:
  bool m_enableOnlyIfSkinUnlockUIIsActive = true;
  engine::Ref<engine::Camera> m_camera;
};

}  // namespace helperkit
