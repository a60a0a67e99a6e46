/*
 * Registers the clip's fields for content and works out the name and length a clip leaves unset;
 * AddCurve puts curves made in code through the same AnimationBinding::Parse check as curves read
 * from content.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_DATA_ASSET(AnimationClip) {
  type.Field("m_name", &AnimationClip::m_name);
  type.Field("m_length", &AnimationClip::m_length);
  type.Field("m_loop", &AnimationClip::m_loop);
  type.Field("m_curves", &AnimationClip::m_curves);
  type.Field("m_events", &AnimationClip::m_events);
}

std::string AnimationClip::GetName() const {
  if (!m_name.empty()) {
    return m_name;
  }
  const std::string& path = GetAssetPath();
  const size_t slash = path.find_last_of('/');
  // The extension stays: "ui/Open.json" gives "Open.json".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

float AnimationClip::GetLength() const {
  if (m_length > 0.0f) {
    return m_length;
  }
  float length = 0.0f;
  for (const AnimationClipCurve& c : m_curves) {
    // The curve keeps its keys sorted by time, so the last key is the latest. Events have no such
    // order, so all of them are compared.
    if (!c.curve.Keys().empty()) {
      length = std::max(length, c.curve.Keys().back().time);
    }
  }
  for (const AnimationEvent& e : m_events) {
    length = std::max(length, e.time);
  }
  return length;
}

bool AnimationClip::AddCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
  AnimationClipCurve c;
  // Must come before the moves below, which empty type and property.
  if (!AnimationBinding::Parse(type, property, c.target)) {
    return false;
  }
  c.path = std::move(path);
  c.type = std::move(type);
  c.property = std::move(property);
  c.curve = std::move(curve);
  m_curves.push_back(std::move(c));
  return true;
}

}  // namespace engine
