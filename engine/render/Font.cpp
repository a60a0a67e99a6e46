/*
 * Loads font files and hands out glyph atlases by pixel size and outline radius. Loaders
 * registered during static initialisation create Font objects that hold little more than a path;
 * AtlasFor builds the atlases later, on demand. The built-in fonts are shared objects, so their
 * users share the atlases too.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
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
  // The tag needs its explicit length because the TrueType signature contains zero bytes. A file
  // that cannot be opened yields no bytes and gets the same error as a wrong signature.
  const std::string_view tag(magic, 4);
  // TrueType (0x00010000 or "true") and OpenType ("OTTO") fonts.
  if (in.gcount() != 4 || (tag != std::string_view("\0\1\0\0", 4) && tag != "true" && tag != "OTTO")) {
    errors.push_back(assets.DisplayFor(assetPath) + ": /: not a TrueType or OpenType font");
    return nullptr;
  }
  return std::make_shared<Font>(fullPath);
}

std::shared_ptr<Asset> FontBuiltIn(std::string_view name) {
  return name == "DejaVuSansBold" ? Font::DefaultBold() : Font::Default();
}

std::shared_ptr<Font> FontFromSystem(const char* file, const char* assetPath) {
  // With an error code, a failed file check returns false instead of throwing, so the caller gets
  // null.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return nullptr;
  }
  auto font = std::make_shared<Font>(file);
  font->SetAssetPath(assetPath);
  return font;
}

// The constant exists so that its initialiser runs the registrations.
[[maybe_unused]] const bool kFontLoadersRegistered = [] {
  AssetDatabase::RegisterLoader(".ttf", &FontLoadFile);
  AssetDatabase::RegisterLoader(".otf", &FontLoadFile);
  AssetDatabase::RegisterBuiltIn("DejaVuSans", &FontBuiltIn);
  AssetDatabase::RegisterBuiltIn("DejaVuSansBold", &FontBuiltIn);
  return true;
}();

}  // namespace

Font::Font(std::string filePath) : m_filePath(std::move(filePath)) {}

Font::~Font() = default;

const char* Font::DefaultFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default() {
  // The result is kept even when null, so a font installed while the program runs is not picked
  // up.
  static const std::shared_ptr<Font> font = FontFromSystem(DefaultFontFile(), "builtin/DejaVuSans");
  return font;
}

const char* Font::DefaultBoldFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

std::shared_ptr<Font> Font::DefaultBold() {
  static const std::shared_ptr<Font> font = [] {
    std::shared_ptr<Font> bold = FontFromSystem(DefaultBoldFontFile(), "builtin/DejaVuSansBold");
    return bold != nullptr ? bold : Default();
  }();
  return font;
}

float Font::OutlineRadiusFor(int pixelSize, float outlinePixels) {
  // Written as a negated comparison so that NaN also means no outline.
  if (!(outlinePixels > 0.0f)) {
    return 0.0f;
  }
  pixelSize = std::clamp(pixelSize, 4, 256);
  // Quarter pixels: a text that scales smoothly does not make a new atlas every frame. Past a
  // quarter of the size the outline would swallow the counters of the letters.
  const float quarters = std::round(std::min(outlinePixels, static_cast<float>(pixelSize) * 0.25f) * 4.0f);
  // A positive request never rounds down to the plain glyphs: 0.05 gives 0 quarters and is raised
  // to 0.25. At size 20, 1.3 becomes 1.25 and 9 is capped at 5.
  return std::max(1.0f, quarters) * 0.25f;
}

FontAtlas& Font::AtlasFor(int pixelSize, float outlinePixels) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  const float radius = OutlineRadiusFor(pixelSize, outlinePixels);
  // The radius is a multiple of 0.25, so four times it is an exact integer key: 1.25 becomes 5.
  // Atlases are held by pointer and not removed here, so returned references last as long as the
  // font.
  auto& slot = m_atlases[{pixelSize, static_cast<int>(std::lround(radius * 4.0f))}];
  if (!slot) {
    slot = std::make_unique<FontAtlas>(m_filePath, pixelSize, radius);
  }
  return *slot;
}

}  // namespace engine
