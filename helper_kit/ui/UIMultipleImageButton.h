#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/UIMultipleImageButtonSettings.h"

namespace helperkit {

/// A button that fades several images and texts together with its state: each state change
/// (normal, highlighted, pressed, selected, disabled) blends every image without a mask (and,
/// with `m_fadeTexts`, every text) from its colour towards its starting colour times the colour
/// block's colour for the state, over the block's fade duration on unscaled time. Settings come
/// from a UIMultipleImageButtonSettings on the same object (defaults without one). Main thread
/// only.
class UIMultipleImageButton : public engine::Button {
  PF_COMPONENT(UIMultipleImageButton, engine::Button)

 public:
  void Start() override;
  void Update() override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;

 private:
  Timer m_timer;
  engine::Color m_endColor = engine::Color::White();
  std::vector<engine::Ref<engine::Image>> m_images;
  std::vector<bool> m_imagesHasMask;
  std::vector<engine::Color> m_imagesOriginalColors;
  std::vector<engine::Ref<engine::Text>> m_texts;
  std::vector<engine::Color> m_textsOriginalColors;
  engine::Ref<engine::Image> m_selfImage;
  engine::Ref<UIMultipleImageButtonSettings> m_settings;
  bool m_started = false;
};

}  // namespace helperkit
