#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

/// Turns the canvases into one UI draw list each frame: root canvases by sort order; in each,
/// the active objects in hierarchy order (pre-order, so later siblings draw on top), every
/// enabled graphic with the canvas groups' alpha multiplied in.
class UiBuilder {
 public:
  UiBuilder() = delete;

  /// Lays out and gathers every enabled root canvas for a screen of `width` x `height` pixels.
  static void BuildFrame(UiDrawList& list, int width, int height);
  /// Gathers one canvas (already laid out) into `list`.
  static void BuildCanvas(UiDrawList& list, Canvas& canvas);
  /// Where `rect` lands on the screen as its graphics are drawn: its corners in screen pixels
  /// (through `camera`, or world units as pixels without one), screen pixels per canvas unit,
  /// and `alpha`.
  static UiQuadFrame FrameFor(const RectTransform& rect, const Camera* camera, float alpha);
};

}  // namespace engine
