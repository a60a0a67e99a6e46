/*
 * Registers a panel with the debug overlay and draws it through a callback: Draw sets up position,
 * scale and colour, then RenderDebugUI supplies the contents. The LabelText overloads turn values
 * into "name = value" text, which the label and slider helpers put on screen with ImGui. Those
 * helpers act on the current ImGui window, so they belong inside a draw.
 */
#include "helper_kit/DebugUI.h"

#include <imgui.h>

#include <cstdio>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"

namespace helperkit {

PF_DEFINE_COMPONENT(DebugUI) {
  type.Field("m_enabledByDefault", &DebugUI::m_enabledByDefault);
  type.Field("m_color", &DebugUI::m_color);
  type.Field("m_guiScale", &DebugUI::m_guiScale);
  type.Field("m_sliderLabelWidth", &DebugUI::m_sliderLabelWidth);
  type.Field("m_sliderSliderWidth", &DebugUI::m_sliderSliderWidth);
  type.Field("m_elementHeight", &DebugUI::m_elementHeight);
  type.Field("m_screenArea", &DebugUI::m_screenArea);
}

void DebugUI::Start() {
  // The callback captures this component, so OnDestroy has to remove the panel before the object
  // goes away.
  m_panel = engine::DebugOverlay::AddPanel(
      "Debug", [this] { Draw(); }, this);
  // The authored switch decides; the overlay does not force itself onto the screen.
  SetEnabled(m_enabledByDefault);
}

void DebugUI::OnDestroy() {
  if (m_panel != 0) {
    engine::DebugOverlay::RemovePanel(m_panel);
    m_panel = 0;
  }
}

void DebugUI::SetEnabled(bool enabled) {
  m_isEnabled = enabled;
  // This switches the overlay itself, not just this panel; the separate flag lets Draw stay empty
  // even if the overlay is shown by other means.
  engine::DebugOverlay::SetVisible(enabled);
}

void DebugUI::Update() {
  // Control is tested as held and D as newly pressed, so holding both toggles once.
  if (engine::Input::GetKey(engine::KeyCode::LeftControl) && engine::Input::GetKeyDown(engine::KeyCode::D)) {
    SetEnabled(!m_isEnabled);
  }
}

void DebugUI::Draw() {
  if (!m_isEnabled) {
    // Leaving before the colour is pushed keeps ImGui's style stack balanced.
    return;
  }
  // Placed at the first draw only: the developer may drag the panel away from there. (The
  // overlay's own first placement has used up ImGui's once-only conditions by now.)
  if (!m_placed) {
    ImGui::SetWindowPos(ImVec2(m_screenArea.x, m_screenArea.y), ImGuiCond_Always);
    m_placed = true;
  }
  ImGui::SetWindowFontScale(m_guiScale);
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(m_color.r, m_color.g, m_color.b, m_color.a));
  RenderDebugUI();
  ImGui::PopStyleColor();
}

void DebugUI::Row(std::string_view text) {
  // Passing the end pointer allows text without a terminating null, and a percent sign is not read
  // as a format.
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

std::string DebugUI::LabelText(std::string_view name, float value) {
  char number[64];
  std::snprintf(number, sizeof(number), "%.3f", static_cast<double>(value));
  // The explicit string_view matters: a plain char pointer would convert to bool first and pick
  // that overload, showing "True". The 64 bytes hold even the largest float, which needs 45 with
  // its sign and terminator.
  return LabelText(name, std::string_view(number));
}

std::string DebugUI::LabelText(std::string_view name, std::string_view value) {
  std::string text(name);
  text += " = ";
  text += value;
  return text;
}

std::string DebugUI::LabelText(std::string_view name, bool value) {
  return LabelText(name, std::string_view(value ? "True" : "False"));
}

// A vector of true and false named "keys" gives "keys = True, False"; an empty one leaves nothing
// after the equals sign.
std::string DebugUI::LabelText(std::string_view name, const std::vector<bool>& value) {
  std::string joined;
  for (size_t i = 0; i < value.size(); ++i) {
    joined += i == 0 ? "" : ", ";
    joined += value[i] ? "True" : "False";
  }
  return LabelText(name, std::string_view(joined));
}

std::string DebugUI::LabelText(std::string_view name, int value) {
  return LabelText(name, std::string_view(std::to_string(value)));
}

void DebugUI::CreateToggle(std::string_view name, bool& value) {
  // Copied because ImGui needs a null-terminated string. It also derives the widget's identity
  // from the label, so names should differ within a panel.
  const std::string label(name);
  ImGui::Checkbox(label.c_str(), &value);
}

void DebugUI::CreateLabel(std::string_view name, float value) {
  Row(LabelText(name, value));
}

void DebugUI::CreateLabel(std::string_view name, std::string_view value) {
  Row(LabelText(name, value));
}

void DebugUI::CreateLabel(std::string_view name, bool value) {
  Row(LabelText(name, value));
}

void DebugUI::CreateLabel(std::string_view name, const std::vector<bool>& value) {
  Row(LabelText(name, value));
}

void DebugUI::SliderRow(std::string_view name, const std::string& label) {
  Row(label);
  ImGui::SameLine(m_sliderLabelWidth * m_guiScale);
  ImGui::SetNextItemWidth(m_sliderSliderWidth * m_guiScale);
  // ImGui hides what follows the two hashes but uses it as the identity. It is built from the name
  // alone, because the label holds the changing value and would alter the identity during a drag.
  m_sliderId = "##" + std::string(name);
}

void DebugUI::CreateSlider(std::string_view name, float& value, float minValue, float maxValue) {
  SliderRow(name, LabelText(name, value));
  ImGui::SliderFloat(m_sliderId.c_str(), &value, minValue, maxValue, "");
}

void DebugUI::CreateSlider(std::string_view name, int& value, int minValue, int maxValue) {
  SliderRow(name, LabelText(name, value));
  ImGui::SliderInt(m_sliderId.c_str(), &value, minValue, maxValue, "");
}

bool DebugUI::CreateButton(std::string_view name) {
  const std::string label(name);
  return ImGui::Button(label.c_str());
}

}  // namespace helperkit
