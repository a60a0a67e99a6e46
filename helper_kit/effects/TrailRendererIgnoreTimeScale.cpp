/*
 * Rescales a trail's point lifetime by the time scale each frame, always from the value read once
 * at Awake so that the scaling never compounds.
 */
#include "helper_kit/effects/TrailRendererIgnoreTimeScale.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(TrailRendererIgnoreTimeScale) {}

void TrailRendererIgnoreTimeScale::Awake() {
  if (const engine::TrailRenderer* trail = GetComponent<engine::TrailRenderer>()) {
    m_time = trail->GetTime();
  }
}

void TrailRendererIgnoreTimeScale::Update() {
  if (engine::TrailRenderer* trail = GetComponent<engine::TrailRenderer>()) {
    // A lifetime of 0.5 at scale 0.2 becomes 0.1.
    trail->SetTime(m_time * engine::Time::TimeScale());
  }
}

}  // namespace helperkit
