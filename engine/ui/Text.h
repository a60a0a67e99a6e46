#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/EnumTraits.h"
#include "engine/render/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Whether text wraps at its rectangle's width or runs past it.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
PF_ENUM(HorizontalWrapMode, Wrap, Overflow)
/// Whether lines that do not fit the height are left out or drawn past it.
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };
PF_ENUM(VerticalWrapMode, Truncate, Overflow)

/// A UI text: UTF-8 text drawn in its rectangle with a font (DejaVu Sans when none is set) at
/// `m_fontSize` canvas units, coloured, aligned and wrapped. With best fit on, the largest size
/// from `m_resizeTextMaxSize` down to `m_resizeTextMinSize` at which the text fits is used.
/// Glyphs are rasterised at the size they land on the screen, on first draw.
///
/// For text over busy or pale backgrounds a text may have an outline (every glyph grown by
/// `m_outlineWidth` canvas units, in `m_outlineColor`, drawn under the letters) and a drop shadow
/// (the letters, or the outlined letters, moved by `m_shadowOffset` canvas units, in
/// `m_shadowColor`, under both). Both scale with the canvas like the text, take the text's alpha
/// (its colour, tint and canvas groups) and do not change the layout. Main thread only.
class Text : public Graphic {
  PF_COMPONENT(Text, Graphic)

 public:
  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  /// The font used (the set one, else the default; null when neither exists).
  std::shared_ptr<Font> GetFont() const;
  void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
  int GetFontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size; }
  TextAnchor GetAlignment() const { return m_alignment; }
  void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
  HorizontalWrapMode GetHorizontalOverflow() const { return m_horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
  VerticalWrapMode GetVerticalOverflow() const { return m_verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
  float GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
  bool GetResizeTextForBestFit() const { return m_resizeTextForBestFit; }
  void SetResizeTextForBestFit(bool bestFit) { m_resizeTextForBestFit = bestFit; }
  /// Outline width in canvas units; 0 or less draws none.
  float GetOutlineWidth() const { return m_outlineWidth; }
  void SetOutlineWidth(float width) { m_outlineWidth = width; }
  const Color& GetOutlineColor() const { return m_outlineColor; }
  void SetOutlineColor(const Color& color) { m_outlineColor = color; }
  /// Shadow offset in canvas units (x right, y up); zero draws none.
  Vector2 GetShadowOffset() const { return m_shadowOffset; }
  void SetShadowOffset(Vector2 offset) { m_shadowOffset = offset; }
  const Color& GetShadowColor() const { return m_shadowColor; }
  void SetShadowColor(const Color& color) { m_shadowColor = color; }

  /// Lays the text out for a rectangle of `size` pixels at `pixelScale` pixels per canvas unit
  /// (best fit included); `atlas` receives the atlas used. Null atlas without a font.
  TextLayoutResult LayoutFor(Vector2 size, float pixelScale, FontAtlas** atlas) const;

  void Populate(UiDrawList& list, const UiQuadFrame& frame) override;

 private:
  TextLayoutSettings SettingsFor(Vector2 size) const;

  std::string m_text;
  std::shared_ptr<Font> m_font;
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
  float m_lineSpacing = 1.0f;
  bool m_resizeTextForBestFit = false;
  int m_resizeTextMinSize = 10;
  int m_resizeTextMaxSize = 40;
  float m_outlineWidth = 0.0f;
  Color m_outlineColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
  Vector2 m_shadowOffset;
  Color m_shadowColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
};

}  // namespace engine
