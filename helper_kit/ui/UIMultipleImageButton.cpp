/*
 * Fades a group of images and texts together to the colour of the button's current state. Start
 * collects them with their original colours, DoStateTransition picks the end colour and starts the
 * timer, and Update does the painting. A transition that comes before Start therefore paints
 * nothing yet, which is why Start repeats the current state once its lists are filled.
 */
#include "helper_kit/ui/UIMultipleImageButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Mask.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIMultipleImageButton) {}

void UIMultipleImageButton::Start() {
  m_settings = GetComponent<UIMultipleImageButtonSettings>();
  const bool findChildren = m_settings ? m_settings->m_findChildren : true;
  const engine::GameObject* root = &GetGameObject();
  // With `m_findChildren` off the search starts at the parent, so siblings of the button are
  // tinted too; a button without a parent falls back to its own object.
  if (!findChildren && GetTransform().GetParent() != nullptr) {
    root = &GetTransform().GetParent()->GetGameObject();
  }
  std::vector<engine::Image*> images;
  root->GetComponentsInChildren(images, true);
  for (engine::Image* image : images) {
    // The three image lists share one index. An image destroyed later leaves a null Ref in place,
    // so the others keep their colours and mask flags.
    m_images.emplace_back(image);
    m_imagesHasMask.push_back(image->GetComponent<engine::Mask>() != nullptr);
    m_imagesOriginalColors.push_back(image->GetColor());
  }
  std::vector<engine::Text*> texts;
  root->GetComponentsInChildren(texts, true);
  for (engine::Text* text : texts) {
    m_texts.emplace_back(text);
    engine::Color c = text->GetColor();
    // Texts are taken as fully opaque whatever alpha they have now, so their faded alpha comes
    // from the state colour alone.
    c.a = 1.0f;
    m_textsOriginalColors.push_back(c);
  }
  m_selfImage = GetComponent<engine::Image>();
  m_started = true;
  // The state shown before the lists existed is shown on them now.
  DoStateTransition(GetCurrentSelectionState(), true);
}

void UIMultipleImageButton::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  const engine::ColorBlock& colors = GetColors();
  switch (state) {
    case engine::SelectionState::Normal:
      m_endColor = colors.normalColor;
      break;
    case engine::SelectionState::Highlighted:
      m_endColor = colors.highlightedColor;
      break;
    case engine::SelectionState::Pressed:
      m_endColor = colors.pressedColor;
      break;
    case engine::SelectionState::Selected:
      m_endColor = colors.selectedColor;
      break;
    case engine::SelectionState::Disabled:
      m_endColor = colors.disabledColor;
      break;
    default:
      // An unknown state leaves the end colour and any running fade as they were.
      return;
  }
  m_timer.Start(instant ? 0.0f : colors.fadeDuration, false);
}

void UIMultipleImageButton::Update() {
  if (!m_started || m_timer.State() == TimerState::Disabled) {
    return;
  }
  m_timer.UpdateUnscaled();
  const float t = m_timer.Progress();
  const bool ignoreSelf = m_settings ? m_settings->m_ignoreButtonSelfImage : true;
  const bool fadeTexts = m_settings ? m_settings->m_fadeTexts : true;
  auto times = [](engine::Color a, engine::Color b) {
    return engine::Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
  };
  for (size_t i = 0; i < m_images.size(); ++i) {
    engine::Image* image = m_images[i].Get();
    if (image == nullptr || m_imagesHasMask[i] || (ignoreSelf && image == m_selfImage.Get())) {
      continue;
    }
    // The end colour is original times state colour: red 0.8 under a 0.5 tint goes to 0.4. The
    // blend starts from the colour shown now, so a fade interrupted halfway continues without a
    // jump and lands exactly on the end colour when `t` is 1.
    image->SetColor(engine::Color::Lerp(image->GetColor(), times(m_imagesOriginalColors[i], m_endColor), t));
  }
  if (fadeTexts) {
    for (size_t i = 0; i < m_texts.size(); ++i) {
      if (engine::Text* text = m_texts[i].Get()) {
        text->SetColor(engine::Color::Lerp(text->GetColor(), times(m_textsOriginalColors[i], m_endColor), t));
      }
    }
  }
}

}  // namespace helperkit
