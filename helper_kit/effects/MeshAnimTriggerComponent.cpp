/*
 * Plays an animator trigger together with a colour sweep made of two timer runs. TriggerAnimation
 * starts the first run, and Update advances the timer, colours the materials and starts the second
 * run or stops, with m_revertIndex telling the runs apart.
 */
#include "helper_kit/effects/MeshAnimTriggerComponent.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace helperkit {

PF_DEFINE_COMPONENT(MeshAnimTriggerComponent) {
  type.Field("m_animator", &MeshAnimTriggerComponent::m_animator);
  type.Field("m_animTriggerParamName", &MeshAnimTriggerComponent::m_animTriggerParamName);
  type.Field("m_useColorAnim", &MeshAnimTriggerComponent::m_useColorAnim);
  type.Field("m_renderers", &MeshAnimTriggerComponent::m_renderers);
  type.Field("m_gradient", &MeshAnimTriggerComponent::m_gradient);
  type.Field("m_colorAnimDuration", &MeshAnimTriggerComponent::m_colorAnimDuration);
}

void MeshAnimTriggerComponent::TriggerAnimation() {
  if (engine::Animator* animator = m_animator.Get()) {
    animator->SetTrigger(m_animTriggerParamName);
  }
  if (m_useColorAnim) {
    // A trigger during a running sweep starts it over from the gradient's beginning.
    m_revertIndex = 1;
    m_timer.Start(m_colorAnimDuration * 0.5f, false);
  }
}

void MeshAnimTriggerComponent::Colour(float t) {
  const engine::Color color = m_gradient.Evaluate(t);
  for (const engine::Ref<engine::Renderer>& ref : m_renderers) {
    if (engine::Renderer* renderer = ref.Get()) {
      if (engine::Material* material = renderer->GetMaterial()) {
        material->SetColor(color);
      }
    }
  }
}

void MeshAnimTriggerComponent::Update() {
  if (!m_useColorAnim) {
    return;
  }
  m_timer.Update();
  // A disabled timer reports progress 1, so without this return an idle component would keep
  // painting the gradient's start colour.
  if (m_timer.State() == TimerState::Disabled) {
    return;
  }
  const float p = m_timer.Progress();
  Colour(m_revertIndex == 1 ? p : 1.0f - p);
  if (m_timer.Elapsed()) {
    // The index goes 1, 0, -1: with a duration of 1 s, 0.5 s forwards, 0.5 s backwards, then stop.
    --m_revertIndex;
    if (m_revertIndex < 0) {
      m_timer.Stop();
    } else {
      m_timer.Start(m_colorAnimDuration * 0.5f, false);
    }
  }
}

}  // namespace helperkit
