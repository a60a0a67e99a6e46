/*
 * Draws the navigation panel of the debug overlay: Add registers a draw callback that shows two
 * checkboxes and, through the running level's camera, strokes mesh edges and enemy paths into
 * ImGui's background draw list. The switches live in a function-local static, so they keep their
 * values between draws. Each line is projected end by end and dropped whole when either end is
 * behind the camera.
 */
#include "game/characters/NavMeshDebugPanel.h"

#include <imgui.h>

#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "game/characters/EnemyInput.h"

namespace game {

namespace {

struct NavMeshDebugSwitches {
  bool mesh = true;
  bool paths = true;
};

NavMeshDebugSwitches& NavMeshDebugState() {
  static NavMeshDebugSwitches switches;
  return switches;
}

// A world point on the screen in ImGui's pixels (origin top left); false behind the camera.
bool NavMeshDebugProject(const engine::Camera& camera, const engine::Vector3& world, ImVec2& out) {
  const engine::Vector3 screen = camera.WorldToScreenPoint(world);
  if (screen.z <= 0.0f) {
    return false;
  }
  // Flips y, which the camera measures from the bottom: with a height of 1080, y 1000 becomes 80.
  out = ImVec2(screen.x, static_cast<float>(camera.PixelHeight()) - screen.y);
  return true;
}

void NavMeshDebugLine(ImDrawList& draw, const engine::Camera& camera, const engine::Vector3& a,
                      const engine::Vector3& b, ImU32 colour, float thickness) {
  ImVec2 pa;
  ImVec2 pb;
  if (NavMeshDebugProject(camera, a, pa) && NavMeshDebugProject(camera, b, pb)) {
    draw.AddLine(pa, pb, colour, thickness);
  }
}

void NavMeshDebugDraw() {
  NavMeshDebugSwitches& switches = NavMeshDebugState();
  ImGui::Checkbox("navigation mesh", &switches.mesh);
  ImGui::Checkbox("enemy paths", &switches.paths);
  const LevelManager* level = LevelManager::Instance();
  const engine::Camera* camera = level != nullptr ? level->GetCamera() : nullptr;
  // Guards `level` as well: a camera is only found through a level, so the path part below uses
  // `level` without a check of its own.
  if (camera == nullptr) {
    ImGui::TextUnformatted("no level camera");
    return;
  }
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();
  // Lifted a little so the lines stand clear of the ground they lie on.
  const engine::Vector3 lift(0.0f, 0.05f, 0.0f);
  if (switches.mesh) {
    const std::vector<engine::Vector3> triangles = engine::NavMesh::Triangles();
    // Three points in a row make one triangle. Testing i + 2 instead of subtracting from the size
    // keeps an empty list from wrapping the unsigned count.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      for (size_t k = 0; k < 3; ++k) {
        // The remainder closes the triangle: k = 0, 1, 2 draws the edges 0-1, 1-2 and 2-0.
        NavMeshDebugLine(draw, *camera, triangles[i + k] + lift, triangles[i + (k + 1) % 3] + lift,
                         IM_COL32(40, 200, 255, 140), 1.0f);
      }
    }
    ImGui::Text("%zu triangles", triangles.size() / 3);
  }
  if (switches.paths) {
    std::vector<EnemyInput*> inputs;
    level->GetGameObject().GetComponentsInChildren(inputs);
    for (const EnemyInput* input : inputs) {
      const engine::NavMeshPath* path = input->GetPath();
      if (path == nullptr) {
        continue;
      }
      const auto& corners = path->Corners();
      for (size_t i = 1; i < corners.size(); ++i) {
        // Segment i ends at corner i, so the one leading to the current corner counts as walked:
        // with corner index 2, segments 1 and 2 are faint and segment 3 onwards is bright.
        const bool walked = static_cast<int>(i) <= input->GetPathCornerIndex();
        NavMeshDebugLine(draw, *camera, corners[i - 1] + lift, corners[i] + lift,
                         walked ? IM_COL32(255, 255, 255, 90) : IM_COL32(255, 120, 40, 230), 2.5f);
      }
    }
    ImGui::Text("%zu walkers", inputs.size());
  }
}

}  // namespace

void NavMeshDebugPanel::Add(const engine::Object* owner) {
  engine::DebugOverlay::AddPanel("Navigation", &NavMeshDebugDraw, owner);
}

}  // namespace game
