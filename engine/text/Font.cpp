/*
 * Connects font files to the asset system and hands out glyph atlases by pixel size. Static
 * initialisation registers the loaders; a load checks the first four bytes and creates a Font
 * holding just the path. AtlasFor later opens that path through a FontAtlas, so a file damaged
 * beyond its tag shows up only then.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"

namespace engine {

namespace {

std::shared_ptr<Asset> FontLoadFile(AssetDatabase& assets, const std::string& fullPath,
                                    const std::string& assetPath, std::vector<std::string>& errors) {
  std::ifstream in(fullPath, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  // The explicit length matters, as the TrueType tag starts with a zero byte that would end a C
  // string.
  const std::string_view tag(magic, 4);
  // TrueType (0x00010000 or "true") and OpenType ("OTTO") fonts.
  if (in.gcount() != 4 || (tag != std::string_view("\0\1\0\0", 4) && tag != "true" && tag != "OTTO")) {
    errors.push_back(assets.DisplayFor(assetPath) + ": /: not a TrueType or OpenType font");
    return nullptr;
  }
  return std::make_shared<Font>(fullPath);
}

std::shared_ptr<Asset> FontBuiltIn(std::string_view /*name*/) {
  return Font::Default();
}

[[maybe_unused]] const bool kFontLoadersRegistered = [] {
  AssetDatabase::RegisterLoader(".ttf", &FontLoadFile);
  AssetDatabase::RegisterLoader(".otf", &FontLoadFile);
  AssetDatabase::RegisterBuiltIn("DejaVuSans", &FontBuiltIn);
  return true;
}();

}  // namespace

Font::Font(std::string filePath) : m_filePath(std::move(filePath)) {}

Font::~Font() = default;

const char* Font::DefaultFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default() {
  // Runs once, so a missing file gives null for the rest of the process, even if the font is
  // installed later.
  static const std::shared_ptr<Font> font = [] {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(DefaultFontFile(), ec)) {
      return std::shared_ptr<Font>();
    }
    auto f = std::make_shared<Font>(DefaultFontFile());
    f->SetAssetPath("builtin/DejaVuSans");
    return f;
  }();
  return font;
}

FontAtlas& Font::AtlasFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The map owns atlases through pointers, so returned references stay valid while other sizes are
  // added. Requests for 2 and 4 share one atlas.
  auto& slot = m_atlases[pixelSize];
  if (!slot) {
    slot = std::make_unique<FontAtlas>(m_filePath, pixelSize);
  }
  return *slot;
}

}  // namespace engine
