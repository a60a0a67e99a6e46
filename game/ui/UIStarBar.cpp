/*
 * Places one star mark along a score bar, interpolating x between two end markers and taking y and
 * z from the first star.
 */
#include "game/ui/UIStarBar.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIStarBar::PlaceStar(engine::Transform& star, const engine::Transform& star0,
                          const engine::Transform& start, const engine::Transform& end, float percent) {
  engine::Transform* parent = star.GetParent();
  // Local positions are comparable only under one common parent; otherwise the world-space branch
  // below is used.
  if (parent != nullptr && star0.GetParent() == parent && start.GetParent() == parent &&
      end.GetParent() == parent) {
    // A window made this frame has not been laid out yet: place the bar's children first.
    if (auto* bar = dynamic_cast<engine::RectTransform*>(parent)) {
      bar->ApplyLayout();
    }
    const engine::Vector3 line = star0.GetLocalPosition();
    // With start x at -200, end x at 200 and percent 0.25, the star lands at x = -100.
    const float x = engine::Mathf::Lerp(start.GetLocalPosition().x, end.GetLocalPosition().x, percent);
    star.SetLocalPosition(engine::Vector3(x, line.y, line.z));
    return;
  }
  const engine::Vector3 line = star0.GetPosition();
  const float x = engine::Mathf::Lerp(start.GetPosition().x, end.GetPosition().x, percent);
  star.SetPosition(engine::Vector3(x, line.y, line.z));
}

}  // namespace game
