#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/text/FontAtlas.h"

namespace engine {

/// A TrueType or OpenType font file, loaded by path (".ttf" and ".otf" files under the content
/// folder, or "builtin/DejaVuSans", the system's DejaVu Sans). Loading only checks the file;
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

  const std::string& FilePath() const { return m_filePath; }
  /// The glyph atlas of `pixelSize` (limited to 4..256), made on first use.
  FontAtlas& AtlasFor(int pixelSize);

 private:
  std::string m_filePath;
  std::map<int, std::unique_ptr<FontAtlas>> m_atlases;
};

}  // namespace engine
