/*
 * Converts between screen, world and canvas coordinates, finds the scene's canvas, and moves
 * pixels between render textures, pictures and raw bytes. Coordinate conversions go through a
 * local point of the canvas rectangle, read with the camera that fits the canvas's render mode,
 * and then back to world space. On the picture side, GetBytesFromRenderTexture builds on
 * ToTexture2D, and CreateTextureFromBytes reads the same four-byte layout back. ToTexture2D
 * changes the active render target for a moment, so it must restore it.
 */
#include "helper_kit/HelperFunctionsUi.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace helperkit {

// Position and screen height are combined directly, so the result fits elements whose world units
// are screen pixels. Rotation is not taken into account.
engine::Rect HelperFunctionsUi::GetRect(const engine::RectTransform& rectTransform) {
  const engine::Rect local = rectTransform.GetRect();
  const engine::Vector3 scale = rectTransform.GetLossyScale();
  const engine::Vector3 position = rectTransform.GetPosition();
  const engine::Vector2 pivot = rectTransform.GetPivot();
  const float width = local.width * scale.x;
  const float height = local.height * scale.y;
  const float x = position.x - width * pivot.x;
  // Flips y from bottom-up to top-down and steps from the pivot to the top edge. With a screen
  // height of 1080, position y 1000, height 100 and pivot 0.5, this is 80 - 50 = 30.
  const float y = (static_cast<float>(engine::Screen::Height()) - position.y) - height * (1.0f - pivot.y);
  return engine::Rect(x, y, width, height);
}

engine::Vector3 HelperFunctionsUi::TouchPosition(const engine::Canvas& canvas, int touchID) {
  const engine::Vector2 touch = engine::Input::GetTouch(touchID).position;
  switch (canvas.GetRenderMode()) {
    case engine::RenderMode::ScreenSpaceOverlay:
      return engine::Vector3(touch.x, touch.y, 0.0f);
    case engine::RenderMode::ScreenSpaceCamera: {
      const engine::RectTransform* rect = canvas.GetRectTransform();
      const engine::Camera* camera = canvas.GetWorldCamera();
      engine::Vector2 local;
      // The null tests must come first, as the conversion dereferences `rect`. Failure gives the
      // zero vector, which a caller cannot tell from a real hit at the origin.
      if (rect == nullptr || camera == nullptr ||
          !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, touch, camera, local)) {
        return engine::Vector3::Zero();
      }
      return rect->TransformPoint(engine::Vector3(local.x, local.y, 0.0f));
    }
    case engine::RenderMode::WorldSpace:
    default:
      return engine::Vector3::Zero();
  }
}

bool HelperFunctionsUi::IsScreenPositionInRectangleBounds(engine::Vector2 screenPos,
                                                          const engine::RectTransform& rectTransform) {
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rectTransform, screenPos, nullptr);
}

// Two cameras can be involved: the main one projects the world point to the screen, and the
// canvas's own one, if any, reads that screen point on the canvas.
engine::Vector2 HelperFunctionsUi::WorldToCanvasSpace(engine::Vector3 worldPosition,
                                                      const engine::Canvas& canvas) {
  const engine::RectTransform* rect = canvas.GetRectTransform();
  const engine::Camera* main = engine::Camera::Main();
  // An overlay canvas is read without a camera, a camera canvas with its own.
  const engine::Camera* canvasCamera =
      canvas.GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.GetWorldCamera();
  engine::Vector2 local;
  bool converted = false;
  if (rect != nullptr && main != nullptr) {
    const engine::Vector3 screen = main->WorldToScreenPoint(worldPosition);
    converted = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, engine::Vector2(screen.x, screen.y), canvasCamera, local);
  }
  if (!converted) {
    engine::Log::Error("failed to convert worldPosition to canvas space. worldPosition: " +
                       worldPosition.ToString());
    // Overwrites whatever the failed conversion left in `local`, so the fallback is the origin of
    // the canvas rectangle, carried to world space below.
    local = engine::Vector2(0.0f, 0.0f);
  }
  // Without a rectangle there is nothing to carry the point back with, and `local` is already (0,
  // 0) because the conversion was never tried.
  if (rect == nullptr) {
    return local;
  }
  const engine::Vector3 onCanvas = rect->TransformPoint(engine::Vector3(local.x, local.y, 0.0f));
  return engine::Vector2(onCanvas.x, onCanvas.y);
}

// Only root objects are examined, so a canvas nested under another object is not found. No running
// engine or no active scene gives null.
engine::Transform* HelperFunctionsUi::FindCanvasTransform() {
  engine::Engine* running = engine::Engine::TryGet();
  engine::Scene* scene = running != nullptr ? running->Scenes().GetActiveScene() : nullptr;
  if (scene == nullptr) {
    return nullptr;
  }
  for (engine::GameObject* root : scene->GetRootGameObjects()) {
    if (root->GetComponent<engine::Canvas>() != nullptr) {
      return &root->GetTransform();
    }
  }
  return nullptr;
}

std::shared_ptr<engine::Texture2D> HelperFunctionsUi::ToTexture2D(
    const std::shared_ptr<engine::RenderTexture>& renderTexture) {
  if (!renderTexture) {
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(renderTexture->Width(), renderTexture->Height());
  // Holding the old target in a shared pointer keeps it alive until it is put back.
  std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::GetActive();
  // ReadPixels takes its pixels from the active target, so the switch has to come before it and
  // the restore after it.
  engine::RenderTexture::SetActive(renderTexture);
  texture->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(renderTexture->Width()),
                                   static_cast<float>(renderTexture->Height())),
                      0, 0);
  texture->Apply();
  engine::RenderTexture::SetActive(previous);
  return texture;
}

std::vector<uint8_t> HelperFunctionsUi::GetBytesFromRenderTexture(
    const std::shared_ptr<engine::RenderTexture>& renderTexture) {
  std::vector<uint8_t> bytes;
  std::shared_ptr<engine::Texture2D> texture = ToTexture2D(renderTexture);
  // A null render texture arrives here as a null picture and gives an empty vector.
  if (!texture) {
    return bytes;
  }
  // Four bytes per pixel, so a 2 x 2 picture reserves 16 and the loop appends without
  // reallocating.
  bytes.reserve(texture->GetPixels32().size() * 4);
  for (const engine::Color32& p : texture->GetPixels32()) {
    bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  }
  return bytes;
}

std::shared_ptr<engine::Texture2D> HelperFunctionsUi::CreateTextureFromBytes(std::span<const uint8_t> bytes,
                                                                             int width, int height) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  // Starting from the new picture's own pixels gives a vector of the right length, with a defined
  // value wherever `bytes` runs short.
  std::vector<engine::Color32> pixels = texture->GetPixels32();
  // The smaller count keeps both the read and the write in range. Ten bytes for a 2 x 2 picture
  // give 10 / 4 = 2 whole pixels: the last two bytes are dropped and pixels 2 and 3 keep their
  // initial value.
  const size_t whole = std::min(bytes.size() / 4, pixels.size());
  for (size_t i = 0; i < whole; ++i) {
    pixels[i] = engine::Color32(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]);
  }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

}  // namespace helperkit
