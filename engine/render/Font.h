#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/Asset.h"
#include "engine/render/FontAtlas.h"

namespace engine {

/// A TrueType or OpenType font file, loaded by path (".ttf" and ".otf" files under the content
/// folder, or "builtin/DejaVuSans" and "builtin/DejaVuSansBold", the system's DejaVu Sans and its
/// bold cut). Loading only checks the file;
/// glyphs are rasterised when text is first drawn, per pixel size, into atlases the font keeps.
/// Main thread only.
class Font final : public Asset {
 public:
  explicit Font(std::string filePath);
  ~Font() override;

  /// The built-in default font (DejaVu Sans); null when the system lacks it.
  static std::shared_ptr<Font> Default();
  /// Where the default font's file is expected.
  static const char* DefaultFontFile();
  /// The bold cut of the default font; the default font itself when the system lacks the bold.
  static std::shared_ptr<Font> DefaultBold();
  /// Where the bold cut's file is expected.
  static const char* DefaultBoldFontFile();

  const std::string& FilePath() const { return m_filePath; }
  /// The glyph atlas of `pixelSize` (limited to 4..256), made on first use. With
  /// `outlinePixels` above 0, the atlas of the glyphs grown by that radius (limited to a quarter
  /// of the size, at least a quarter pixel, in steps of a quarter pixel).
  FontAtlas& AtlasFor(int pixelSize, float outlinePixels = 0.0f);
  /// The outline radius AtlasFor uses for `outlinePixels` at `pixelSize` (0: no outline).
  static float OutlineRadiusFor(int pixelSize, float outlinePixels);

 private:
  std::string m_filePath;
  // By pixel size and outline radius in quarter pixels (0: the plain glyphs).
  std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> m_atlases;
};

}  // namespace engine
