#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// The developer's overlay: one panel on the engine's immediate-mode overlay (DebugOverlay, Dear
/// ImGui) whose rows a derived class makes in RenderDebugUI with the row operations below. It
/// starts shown when m_enabledByDefault says so; Ctrl+D shows and hides it. Without the GL
/// renderer (headless runs, tests) nothing is drawn. A development tool: the game scene carries it
/// under an object that only development builds switch on. Main thread only.
class DebugUI : public engine::Component {
  PF_COMPONENT(DebugUI, engine::Component)

 public:
  /// The overlay shows.
  bool IsEnabled() const { return m_isEnabled; }
  /// Shows or hides the overlay (the engine's overlay with it).
  void SetEnabled(bool enabled);

  /// The rows; nothing here. Called while the overlay draws, inside its panel.
  virtual void RenderDebugUI() {}

  /// The label texts the rows show: `name` + " = " + the value (a float with three decimals,
  /// a bool as "True" or "False", bools joined with ", ").
  static std::string LabelText(std::string_view name, float value);
  static std::string LabelText(std::string_view name, std::string_view value);
  static std::string LabelText(std::string_view name, bool value);
  static std::string LabelText(std::string_view name, const std::vector<bool>& value);
  static std::string LabelText(std::string_view name, int value);

  /// Authored: shown from the start.
  bool m_enabledByDefault = true;
  /// Authored: colour of the overlay's texts.
  engine::Color m_color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  /// Authored: scale of the overlay's texts and rows.
  float m_guiScale = 3.0f;
  /// Authored: widths of a slider's label and of the slider, unscaled units.
  float m_sliderLabelWidth = 170.0f;
  float m_sliderSliderWidth = 150.0f;
  /// Authored: height of a row, unscaled units.
  float m_elementHeight = 21.0f;
  /// Authored: the overlay's area, screen pixels from the top-left corner: x, y, width, height.
  /// The panel first shows at (x, y), as large as its rows (the size is not enforced).
  engine::Vector4 m_screenArea = engine::Vector4(10.0f, 55.0f, 9999.0f, 9999.0f);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  /// Row operations: each one row of m_elementHeight. Only call them from RenderDebugUI.
  void CreateToggle(std::string_view name, bool& value);
  void CreateLabel(std::string_view name, float value);
  void CreateLabel(std::string_view name, std::string_view value);
  void CreateLabel(std::string_view name, bool value);
  void CreateLabel(std::string_view name, const std::vector<bool>& value);
  void CreateSlider(std::string_view name, float& value, float minValue, float maxValue);
  void CreateSlider(std::string_view name, int& value, int minValue, int maxValue);
  /// A button row; true in the frame it is clicked.
  bool CreateButton(std::string_view name);

 private:
  void Draw();
  void Row(std::string_view text);
  /// A slider's label, then the place and width of its slider; m_sliderId names it.
  void SliderRow(std::string_view name, const std::string& label);

  bool m_isEnabled = false;
  bool m_placed = false;
  std::string m_sliderId;
  engine::DebugOverlay::PanelId m_panel = 0;
};

}  // namespace helperkit
