#include "engine/ui/UiBuilder.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct UiBuilderContext {
  UiDrawList* list;
  const Camera* camera;  // null: world units are screen pixels
};

Vector2 UiBuilderToScreen(const UiBuilderContext& ctx, const Vector3& world) {
  if (ctx.camera == nullptr) {
    return Vector2(world.x, world.y);
  }
  const Vector3 s = ctx.camera->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

void UiBuilderWalk(const UiBuilderContext& ctx, GameObject& object, float parentAlpha) {
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  float alpha = parentAlpha;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled()) {
    alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
  }
  if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform()); rect != nullptr && alpha > 0.0f) {
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    if (!graphics.empty()) {
      const std::array<Vector3, 4> world = rect->GetWorldCorners();
      UiQuadFrame frame;
      for (int i = 0; i < 4; ++i) {
        frame.corners[i] = UiBuilderToScreen(ctx, world[static_cast<size_t>(i)]);
      }
      frame.alpha = alpha;
      const float localWidth = rect->GetRect().width;
      const float screenWidth = (frame.corners[3] - frame.corners[0]).Magnitude();
      const float localHeight = rect->GetRect().height;
      const float screenHeight = (frame.corners[1] - frame.corners[0]).Magnitude();
      if (localWidth > 1e-4f) {
        frame.pixelScale = screenWidth / localWidth;
      } else if (localHeight > 1e-4f) {
        frame.pixelScale = screenHeight / localHeight;
      } else {
        frame.pixelScale = rect->GetLossyScale().x;
      }
      for (Graphic* graphic : graphics) {
        if (graphic->IsActiveAndEnabled()) {
          graphic->Populate(*ctx.list, frame);
        }
      }
    }
  }
  // A copy: populating never changes the hierarchy, but stay safe against it.
  const std::vector<Transform*> children = object.GetTransform().GetChildren();
  for (Transform* child : children) {
    UiBuilderWalk(ctx, child->GetGameObject(), alpha);
  }
}

}  // namespace

void UiBuilder::BuildCanvas(UiDrawList& list, Canvas& canvas) {
  UiBuilderContext ctx{&list, nullptr};
  if (canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera) {
    ctx.camera = canvas.GetWorldCamera();
  } else if (canvas.GetRenderMode() == RenderMode::WorldSpace) {
    ctx.camera = canvas.GetWorldCamera() != nullptr ? canvas.GetWorldCamera() : Camera::Main();
    if (ctx.camera == nullptr) {
      return;
    }
  }
  UiBuilderWalk(ctx, canvas.GetGameObject(), 1.0f);
}

void UiBuilder::BuildFrame(UiDrawList& list, int width, int height) {
  list.Clear();
  list.width = width;
  list.height = height;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    canvas->UpdateLayout();
    BuildCanvas(list, *canvas);
  }
}

}  // namespace engine
