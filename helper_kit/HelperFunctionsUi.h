#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class RectTransform;
class RenderTexture;
class Texture2D;
class Transform;
}  // namespace engine

namespace helperkit {

/// Screen rectangles of UI elements, touches and world points on a canvas, and the bytes of
/// pictures (HelperFunctionsUi.cpp). Main thread only.
class HelperFunctionsUi {
 public:
  HelperFunctionsUi() = delete;

  /// The element's screen rectangle with y measured from the top of the screen: width and height
  /// are its rectangle's size times its world scale; x = its world x - width * pivot x;
  /// y = (screen height - its world y) - height * (1 - pivot y).
  static engine::Rect GetRect(const engine::RectTransform& rectTransform);
  /// Touch `touchID`'s position for `canvas`: the screen position (x, y, 0) for an overlay
  /// canvas; for a camera canvas the point of the canvas rectangle under the touch, in world
  /// space; (0, 0, 0) for other canvases (or a camera canvas without a camera).
  static engine::Vector3 TouchPosition(const engine::Canvas& canvas, int touchID);
  /// Whether a screen position lies inside the rectangle (as seen without a camera).
  static bool IsScreenPositionInRectangleBounds(engine::Vector2 screenPos,
                                                const engine::RectTransform& rectTransform);
  /// A world position as the main camera shows it, carried onto the canvas: projected to the
  /// screen, turned into a local point of the canvas rectangle (with the canvas's camera), and
  /// back into world space on the canvas; its x and y. When that fails (no main camera, or the
  /// point misses the canvas) the error "failed to convert worldPosition to canvas space.
  /// worldPosition: " and the position is logged and (0, 0) is used as the local point.
  static engine::Vector2 WorldToCanvasSpace(engine::Vector3 worldPosition, const engine::Canvas& canvas);
  /// The transform of the first root object of the active scene that has a canvas, or null.
  static engine::Transform* FindCanvasTransform();
  /// A new RGBA picture of the render texture's size filled with its pixels. The render texture
  /// is the active target during the read; the previous active target is restored.
  static std::shared_ptr<engine::Texture2D> ToTexture2D(
      const std::shared_ptr<engine::RenderTexture>& renderTexture);
  /// The pixels of ToTexture2D as bytes: red, green, blue, alpha per pixel, bottom row first.
  static std::vector<uint8_t> GetBytesFromRenderTexture(
      const std::shared_ptr<engine::RenderTexture>& renderTexture);
  /// A new `width` x `height` picture whose pixels come from `bytes` (four per pixel, as above).
  /// Bytes that do not make a whole pixel are ignored; pixels beyond the bytes stay transparent
  /// black, and bytes beyond the pixels are ignored. Sizes below 1 count as 1.
  static std::shared_ptr<engine::Texture2D> CreateTextureFromBytes(std::span<const uint8_t> bytes, int width,
                                                                   int height);
};

}  // namespace helperkit
