#include "app/Monkey.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/BodyPart.h"
#include "game/LevelManager.h"
#include "game/Player.h"

namespace pratfall {

namespace {

// Space pushes, r restarts and escape goes back: those come up most; the rest are keys the game
// does not use, which must do nothing harmful.
constexpr std::array<std::string_view, 16> kMonkeyKeys = {"space",  "space",  "space", "r", "r", "escape",
                                                          "escape", "return", "tab",   "a", "w", "lshift",
                                                          "up",     "left",   "1",     "f1"};

// The far edges are excluded: at width 1280 an x of 1279.5 passes and 1280 does not. A NaN
// coordinate fails the comparisons and counts as off the screen.
bool MonkeyOnScreen(engine::Vector2 point, int width, int height) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(width) &&
         point.y < static_cast<float>(height);
}

}  // namespace

// Sizes are raised to at least 1 so that AnyPoint never asks Uniform for a range whose high end is
// below its low end, which the standard distribution does not allow.
Monkey::Monkey(uint32_t seed, int width, int height)
    : m_random(seed), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

int Monkey::Uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(m_random);
}

engine::Vector2 Monkey::AnyPoint() {
  return engine::Vector2(static_cast<float>(Uniform(0, m_width - 1)),
                         static_cast<float>(Uniform(0, m_height - 1)));
}

engine::Vector2 Monkey::PickPoint(const std::vector<engine::Vector2>& points) {
  if (points.empty()) {
    return AnyPoint();
  }
  return points[static_cast<size_t>(Uniform(0, static_cast<int>(points.size()) - 1))];
}

namespace {

/// Calls `visit` with each button a player could press now (active, enabled, interactable, under
/// an enabled root canvas) and its screen corners' bounds.
template <typename Visit>
void MonkeyForEachButton(Visit&& visit) {
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
    const engine::Camera* camera = canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay
                                       ? nullptr
                                       : canvas->GetWorldCamera();
    std::vector<engine::Button*> buttons;
    canvas->GetGameObject().GetComponentsInChildren(buttons);
    for (const engine::Button* button : buttons) {
      if (!button->IsActiveAndEnabled() || !button->IsInteractable()) {
        continue;
      }
      const auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
      if (rect == nullptr) {
        continue;
      }
      engine::Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
      engine::Vector2 high(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
      for (const engine::Vector3& corner : rect->GetWorldCorners()) {
        const engine::Vector2 point = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
        low = engine::Vector2(std::min(low.x, point.x), std::min(low.y, point.y));
        high = engine::Vector2(std::max(high.x, point.x), std::max(high.y, point.y));
      }
      visit(*button, low, high);
    }
  }
}

}  // namespace

bool Monkey::EndsTheRun(const engine::Button& button) {
  return button.GetGameObject().GetName() == kQuitButtonName;
}

std::vector<engine::Vector2> Monkey::VisibleButtonCentres(int width, int height) {
  std::vector<engine::Vector2> centres;
  MonkeyForEachButton([&](const engine::Button& button, engine::Vector2 low, engine::Vector2 high) {
    const engine::Vector2 centre = (low + high) * 0.5f;
    if (!EndsTheRun(button) && MonkeyOnScreen(centre, width, height)) {
      centres.push_back(centre);
    }
  });
  return centres;
}

bool Monkey::IsOverRunEndingButton(engine::Vector2 point) {
  bool over = false;
  MonkeyForEachButton([&](const engine::Button& button, engine::Vector2 low, engine::Vector2 high) {
    over = over || (EndsTheRun(button) && point.x >= low.x && point.x <= high.x && point.y >= low.y &&
                    point.y <= high.y);
  });
  return over;
}

std::vector<engine::Vector2> Monkey::CharacterPoints(int width, int height) {
  std::vector<engine::Vector2> points;
  const game::LevelManager* level = game::LevelManager::Instance();
  if (level == nullptr) {
    return points;
  }
  const engine::Camera* camera = level->GetCamera();
  const game::Player* player = level->GetPlayer();
  if (camera == nullptr || player == nullptr) {
    return points;
  }
  for (const auto& ref : player->BodyParts()) {
    const game::BodyPart* part = ref.Get();
    if (part == nullptr) {
      continue;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(part->GetTransform().GetPosition());
    const engine::Vector2 point(screen.x, screen.y);
    // Behind the camera the projection is meaningless.
    if (screen.z > 0.0f && MonkeyOnScreen(point, width, height)) {
      points.push_back(point);
    }
  }
  return points;
}

void Monkey::Poll(engine::InputState& state, engine::AppEvents& events, double /*realSeconds*/,
                  int64_t frame) {
  // One-frame presses from the previous frame end now.
  if (m_releaseMouse) {
    // Releases come before the early returns below, so a press lasts exactly until the next Poll
    // whatever else that frame does.
    state.SetMouseButton(0, false);
    m_releaseMouse = false;
  }
  if (m_releaseKey != engine::KeyCode::None) {
    state.SetKey(m_releaseKey, false);
    m_releaseKey = engine::KeyCode::None;
  }
  // A window event is the frame's only action, so a new one cannot overwrite it.
  if (m_focusBackFrame >= 0 && frame >= m_focusBackFrame) {
    events.focus = true;
    m_focusBackFrame = -1;
    return;
  }
  if (m_resumeFrame >= 0 && frame >= m_resumeFrame) {
    events.paused = false;
    m_resumeFrame = -1;
    return;
  }
  if (m_dragging) {
    // StartAction draws at least 1 for m_dragFrames, so the division is sound. A drag begun in
    // frame 100 over 4 frames is a quarter done in frame 101; in frame 104 it reaches its end and
    // lets go there.
    const float t =
        std::min(1.0f, static_cast<float>(frame - m_dragStart) / static_cast<float>(m_dragFrames));
    state.SetMousePosition(m_dragFrom + (m_dragTo - m_dragFrom) * t);
    if (t >= 1.0f) {
      state.SetMouseButton(0, false);
      m_dragging = false;
    }
    return;
  }
  // While the window is away the player cannot touch it; the monkey waits for it to come back.
  if (frame < m_nextActionFrame || m_focusBackFrame >= 0 || m_resumeFrame >= 0) {
    return;
  }
  StartAction(state, events, frame);
}

void Monkey::StartAction(engine::InputState& state, engine::AppEvents& events, int64_t frame) {
  const int roll = Uniform(0, 99);
  if (roll < 35) {
    // Buttons first: they are what moves the game from screen to screen.
    state.SetMousePosition(PickPoint(VisibleButtonCentres(m_width, m_height)));
    state.SetMouseButton(0, true);
    m_releaseMouse = true;
  } else if (roll < 50) {
    const engine::Vector2 point = AnyPoint();
    // A press on the settings' Quit would end the run before its frame budget.
    if (!IsOverRunEndingButton(point)) {
      state.SetMousePosition(point);
      state.SetMouseButton(0, true);
      m_releaseMouse = true;
    }
  } else if (roll < 70) {
    m_dragFrom = roll < 62 ? PickPoint(CharacterPoints(m_width, m_height)) : AnyPoint();
    if (IsOverRunEndingButton(m_dragFrom)) {
      m_nextActionFrame = frame + 2;
      return;
    }
    m_dragTo = AnyPoint();
    m_dragStart = frame;
    m_dragFrames = Uniform(1, 45);
    m_dragging = true;
    state.SetMousePosition(m_dragFrom);
    state.SetMouseButton(0, true);
  } else if (roll < 88) {
    m_releaseKey =
        engine::KeyCodeFromName(kMonkeyKeys[static_cast<size_t>(Uniform(0, kMonkeyKeys.size() - 1))]);
    state.SetKey(m_releaseKey, true);
  } else if (roll < 92) {
    state.AddScroll(engine::Vector2(0.0f, static_cast<float>(Uniform(-3, 3))));
  } else if (roll < 96) {
    events.focus = false;
    m_focusBackFrame = frame + Uniform(1, 120);
  } else {
    events.paused = true;
    m_resumeFrame = frame + Uniform(1, 120);
  }
  // At least one frame between actions, so a press's release is seen before the next press.
  m_nextActionFrame = frame + Uniform(2, 40);
}

}  // namespace pratfall
