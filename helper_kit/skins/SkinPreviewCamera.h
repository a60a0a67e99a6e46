#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// The camera that renders the skin shop's preview. Each frame its Camera (on the same object,
/// taken at start) is enabled exactly while a shop window is open (SkinSystem's IsSkinUIActive),
/// or always while the skin system has it show a custom preview (the switch off). Without a skin
/// system it stays off unless the switch is off.
///
/// The preview is drawn into a picture the UI shows (SkinPreviewImage, or any RawImage given
/// GetTexture()): when the camera wakes without a target texture, it gets a square render texture
/// of `m_textureSize` pixels made here. A camera authored with a target keeps it. Main thread only.
class SkinPreviewCamera : public engine::Component {
  PF_COMPONENT(SkinPreviewCamera, engine::Component)

 public:
  /// Smallest and largest `m_textureSize`; a size outside is brought into range with a warning.
  static constexpr int kMinTextureSize = 16;
  static constexpr int kMaxTextureSize = 2048;

  /// Whether the camera renders only while a skin shop window is open.
  bool GetEnableOnlyIfSkinUnlockUIIsActive() const { return m_enableOnlyIfSkinUnlockUIIsActive; }
  void SetEnableOnlyIfSkinUnlockUIIsActive(bool on) { m_enableOnlyIfSkinUnlockUIIsActive = on; }
  /// Whether the camera should render now.
  bool ShouldRender() const;
  /// The camera switched, or null before start or without one.
  engine::Camera* GetCamera() const { return m_camera.Get(); }
  /// The picture the camera draws into (its target texture), or null without a camera.
  std::shared_ptr<engine::RenderTexture> GetTexture() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Authored: width and height in pixels of the render texture made for a camera without one.
  int m_textureSize = 512;

 private:
  bool m_enableOnlyIfSkinUnlockUIIsActive = true;
  engine::Ref<engine::Camera> m_camera;
};

}  // namespace helperkit
