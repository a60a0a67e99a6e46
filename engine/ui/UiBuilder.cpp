/*
 * Turns canvases into draw list entries by walking their object trees depth first. BuildFrame
 * clears the list, lays out each root canvas and hands it to BuildCanvas, which picks the camera
 * and starts the walk. Alpha is passed down by value, while the clip rectangle sits in a shared
 * context that each object changes for its children and then restores for its siblings.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClipping.h"

namespace engine {

namespace {

struct UiBuilderContext {
  UiDrawList* list = nullptr;
  const Camera* camera = nullptr;  // null: world units are screen pixels
  bool clipped = false;            // a mask above cuts to `clip`
  Rect clip;
};

Vector2 UiBuilderToScreen(const Camera* camera, const Vector3& world) {
  if (camera == nullptr) {
    return Vector2(world.x, world.y);
  }
  const Vector3 s = camera->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

void UiBuilderWalk(UiBuilderContext& ctx, GameObject& object, float parentAlpha) {
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  float alpha = parentAlpha;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled()) {
    // Group alphas multiply down the tree: 0.5 under 0.5 gives 0.25, but a group that ignores its
    // parents restarts at its own 0.5.
    alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
  }
  auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform());
  // Zero alpha skips only this object's graphics. The children are still walked, because a group
  // below that ignores its parents can be visible again.
  if (rect != nullptr && alpha > 0.0f && !UiClipping::HidesOwnGraphic(object)) {
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    if (!graphics.empty()) {
      const UiQuadFrame frame = UiBuilder::FrameFor(*rect, ctx.camera, alpha);
      for (Graphic* graphic : graphics) {
        if (graphic->IsActiveAndEnabled()) {
          graphic->Populate(*ctx.list, frame);
        }
      }
    }
  }
  // A mask cuts its descendants to its rectangle (within any mask above it).
  const bool wasClipped = ctx.clipped;
  const Rect outerClip = ctx.clip;
  if (rect != nullptr && UiClipping::ClipsChildren(object)) {
    Rect clip = UiClipping::ScreenBounds(*rect, ctx.camera);
    if (ctx.clipped) {
      // Intersects with the outer clip: x from 0 to 100 outside and 80 to 150 here leaves 80 to
      // 100. Without overlap, say 150 to 200 here, the width would be -50, so it is clamped to 0.
      clip =
          Rect::MinMaxRect(std::max(clip.XMin(), outerClip.XMin()), std::max(clip.YMin(), outerClip.YMin()),
                           std::min(clip.XMax(), outerClip.XMax()), std::min(clip.YMax(), outerClip.YMax()));
      clip.width = std::max(0.0f, clip.width);
      clip.height = std::max(0.0f, clip.height);
    }
    ctx.clipped = true;
    ctx.clip = clip;
  }
  // Set only after the object's own graphics were populated, so a mask does not cut its own
  // graphic.
  ctx.list->SetClip(ctx.clipped ? &ctx.clip : nullptr);
  // A copy: populating never changes the hierarchy, but stay safe against it.
  const std::vector<Transform*> children = object.GetTransform().GetChildren();
  for (Transform* child : children) {
    UiBuilderWalk(ctx, child->GetGameObject(), alpha);
  }
  ctx.clipped = wasClipped;
  ctx.clip = outerClip;
  ctx.list->SetClip(ctx.clipped ? &ctx.clip : nullptr);
}

}  // namespace

UiQuadFrame UiBuilder::FrameFor(const RectTransform& rect, const Camera* camera, float alpha) {
  const std::array<Vector3, 4> world = rect.GetWorldCorners();
  UiQuadFrame frame;
  for (int i = 0; i < 4; ++i) {
    frame.corners[i] = UiBuilderToScreen(camera, world[static_cast<size_t>(i)]);
  }
  frame.alpha = alpha;
  const float localWidth = rect.GetRect().width;
  const float screenWidth = (frame.corners[3] - frame.corners[0]).Magnitude();
  const float localHeight = rect.GetRect().height;
  const float screenHeight = (frame.corners[1] - frame.corners[0]).Magnitude();
  // The width gives the scale: 200 pixels over 100 units is 2. A nearly zero width falls back to
  // the height, then to the transform's scale, to avoid dividing by zero.
  if (localWidth > 1e-4f) {
    frame.pixelScale = screenWidth / localWidth;
  } else if (localHeight > 1e-4f) {
    frame.pixelScale = screenHeight / localHeight;
  } else {
    frame.pixelScale = rect.GetLossyScale().x;
  }
  return frame;
}

void UiBuilder::BuildCanvas(UiDrawList& list, Canvas& canvas) {
  UiBuilderContext ctx;
  ctx.list = &list;
  ctx.camera = nullptr;
  if (canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera) {
    ctx.camera = canvas.GetWorldCamera();
  } else if (canvas.GetRenderMode() == RenderMode::WorldSpace) {
    ctx.camera = canvas.GetWorldCamera() != nullptr ? canvas.GetWorldCamera() : Camera::Main();
    // A world canvas without any camera is not drawn, whereas a camera canvas without one goes on
    // with world units as pixels.
    if (ctx.camera == nullptr) {
      return;
    }
  }
  list.SetClip(nullptr);
  UiBuilderWalk(ctx, canvas.GetGameObject(), 1.0f);
  list.SetClip(nullptr);
}

void UiBuilder::BuildFrame(UiDrawList& list, int width, int height) {
  list.Clear();
  list.width = width;
  list.height = height;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    // Layout must run first, as the walk reads the resulting corners.
    canvas->UpdateLayout();
    BuildCanvas(list, *canvas);
  }
}

}  // namespace engine
