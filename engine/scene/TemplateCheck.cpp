/*
 * Turns a problem found by a component into a content error at a JSON path of the file being
 * built, or drops it when no path there applies.
 */
#include "engine/scene/TemplateCheck.h"

#include "engine/content/ReadContext.h"
#include "engine/content/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void TemplateCheck::Problem(const Component& reporter, std::initializer_list<Place> places,
                            std::string_view message) {
  std::string at;
  bool placed = false;
  // Runs through all places even after one has matched, because a later field with an empty path
  // still silences the problem.
  for (const Place& place : places) {
    auto written = m_written.find(std::make_pair(place.component, std::string(place.field)));
    if (written != m_written.end() && written->second.empty()) {
      return;
    }
    if (written != m_written.end() && !placed) {
      at = written->second + place.suffix;
      placed = true;
    }
  }
  for (auto place = places.begin(); !placed && place != places.end(); ++place) {
    if (auto made = m_made.find(place->component); made != m_made.end()) {
      at = made->second + "/" + std::string(place->field);
      placed = true;
    }
  }
  if (!placed) {
    return;
  }
  const std::string path = PathOf(reporter.GetGameObject());
  m_ctx.ErrorAt(at, reporter.GetType().Name() + " on " + (path.empty() ? "the root" : "\"" + path + "\"") +
                        ": " + std::string(message));
  ++m_count;
}

std::string TemplateCheck::PathOf(const GameObject& object) const {
  std::string path;
  // Climbs towards the root, putting each parent's name in front: "Hand" becomes "Arm/Hand". The
  // root's own name is left out.
  for (const Transform* t = &object.GetTransform(); t != nullptr && &t->GetGameObject() != &m_root;
       t = t->GetParent()) {
    path = path.empty() ? t->GetGameObject().GetName() : t->GetGameObject().GetName() + "/" + path;
  }
  return path;
}

}  // namespace engine
