#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/content/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera fills its picture with before drawing.
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
PF_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

/// A view of the world, drawn each frame into the screen or its target texture, in order of
/// `m_depth` (lower first). Looks along its transform's +z with +y up. Conversions:
/// - screen points are pixels of the camera's target with the origin at the bottom-left, z the
///   distance in metres in front of the camera (along its forward axis);
/// - viewport points are the same with x and y as fractions 0..1 of the target.
/// Main thread only.
class Camera : public Component {
  PF_COMPONENT(Camera, Component)

 public:
  /// The first enabled camera (in enable order) whose object is tagged "MainCamera", or null.
  static Camera* Main();
  /// Every enabled camera, lowest depth first (ties in enable order).
  static std::vector<Camera*> AllCameras();

  float GetFieldOfView() const { return m_fieldOfView; }
  /// Full vertical angle in degrees, kept within [1, 179].
  void SetFieldOfView(float degrees);
  float GetNearClipPlane() const { return m_nearClipPlane; }
  void SetNearClipPlane(float metres) { m_nearClipPlane = metres; }
  float GetFarClipPlane() const { return m_farClipPlane; }
  void SetFarClipPlane(float metres) { m_farClipPlane = metres; }
  bool GetOrthographic() const { return m_orthographic; }
  void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
  /// Half the view's height in metres when orthographic.
  float GetOrthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float size) { m_orthographicSize = size; }
  CameraClearFlags GetClearFlags() const { return m_clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
  const Color& GetBackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
  float GetDepth() const { return m_depth; }
  void SetDepth(float depth) { m_depth = depth; }
  LayerMask GetCullingMask() const { return m_cullingMask; }
  void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
  /// The texture drawn into instead of the screen; null for the screen.
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

  /// Size in pixels of what the camera draws into (the target texture or the screen).
  int PixelWidth() const;
  int PixelHeight() const;
  /// Width / height of the target.
  float Aspect() const;

  /// World to camera space in the OpenGL convention (camera looking along -z).
  Matrix4x4 GetWorldToCameraMatrix() const;
  Matrix4x4 GetCameraToWorldMatrix() const { return GetWorldToCameraMatrix().Inverse(); }
  Matrix4x4 GetProjectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// The ray from the near plane through a screen point, away from the camera.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float m_fieldOfView = 60.0f;
  float m_nearClipPlane = 0.3f;
  float m_farClipPlane = 1000.0f;
  bool m_orthographic = false;
  float m_orthographicSize = 5.0f;
  CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
  Color m_backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  float m_depth = -1.0f;
  LayerMask m_cullingMask = LayerMask(-1);
  std::shared_ptr<RenderTexture> m_targetTexture;
};

}  // namespace engine
