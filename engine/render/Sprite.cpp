/*
 * Registers a loader for .png assets that reads a file's first 24 bytes, checks them and keeps the
 * picture's size. Pixels wait until GetTexture is called, which decodes the whole file once and
 * caches the result. Either way of making a sprite ends in that cache: a sprite over a texture
 * fills it at once, one over a path on first use.
 */
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

namespace {

constexpr unsigned char kSpritePngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t SpriteReadBigEndian32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    // A plain char may be signed, so the cast keeps bytes of 0x80 and above from spreading ones
    // over the higher bits. Bytes 0, 0, 1, 0 give 256.
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

std::shared_ptr<Asset> SpriteLoadPng(AssetDatabase& assets, const std::string& fullPath,
                                     const std::string& assetPath, std::vector<std::string>& errors) {
  const std::string display = assets.DisplayFor(assetPath);
  // Only the header is read: the size is all a sprite knows until the renderer decodes pixels.
  std::string header;
  if (!AtomicFile::ReadHead(fullPath, Sprite::kPngHeaderBytes, header)) {
    errors.push_back(display + ": /: cannot open the file");
    return nullptr;
  }
  int width = 0;
  int height = 0;
  std::string error;
  if (!Sprite::ReadPngSize(header, width, height, error)) {
    errors.push_back(display + ": /: " + error);
    return nullptr;
  }
  return std::make_shared<Sprite>(fullPath, width, height);
}

[[maybe_unused]] const bool kSpritePngLoaderRegistered = [] {
  AssetDatabase::RegisterLoader(".png", &SpriteLoadPng);
  return true;
}();

}  // namespace

Sprite::Sprite(std::string sourcePath, int width, int height)
    : m_sourcePath(std::move(sourcePath)), m_width(width), m_height(height) {}

// Members are initialised in declaration order, so both sizes are read before `texture` is moved
// into m_texture; declaring m_texture ahead of them would break this. A null texture counts as 1 x
// 1.
Sprite::Sprite(std::shared_ptr<Texture2D> texture)
    : m_width(texture ? texture->Width() : 1),
      m_height(texture ? texture->Height() : 1),
      m_texture(std::move(texture)) {}

const std::shared_ptr<Texture2D>& Sprite::GetTexture() const {
  if (m_texture) {
    return m_texture;
  }
  std::string bytes;
  std::string error;
  std::vector<Color32> pixels;
  int width = 0;
  int height = 0;
  // An empty path skips both reads and leaves `error` empty. The 1 x 1 fallback is cached as well,
  // while Width() and Height() keep their earlier values.
  if (!m_sourcePath.empty() && AtomicFile::Read(m_sourcePath, bytes, &error) &&
      PngCodec::Decode(bytes, pixels, width, height, error)) {
    m_texture = std::make_shared<Texture2D>(width, height);
    m_texture->SetPixels32(pixels);
  } else {
    Log::Warning("cannot decode sprite " + GetAssetPath() + ": " + error);
    m_texture = std::make_shared<Texture2D>(1, 1);
    m_texture->SetPixel(0, 0, Color32(255, 255, 255, 255));
  }
  return m_texture;
}

bool Sprite::ReadPngSize(std::string_view header, int& width, int& height, std::string& error) {
  if (header.size() < sizeof(kSpritePngSignature) ||
      header.substr(0, sizeof(kSpritePngSignature)) !=
          std::string_view(reinterpret_cast<const char*>(kSpritePngSignature), sizeof(kSpritePngSignature))) {
    error = "not a PNG file";
    return false;
  }
  // Tested after the signature, so a short file of another kind is reported as not a PNG.
  if (header.size() < kPngHeaderBytes) {
    error = "the PNG file is cut short";
    return false;
  }
  // The first chunk must be IHDR with its fixed 13 bytes of data.
  if (SpriteReadBigEndian32(header, 8) != 13 || header.substr(12, 4) != "IHDR") {
    error = "the PNG file does not start with an IHDR chunk";
    return false;
  }
  const uint32_t w = SpriteReadBigEndian32(header, 16);
  const uint32_t h = SpriteReadBigEndian32(header, 20);
  // Larger values would not fit the int outputs, which are written only on success.
  constexpr uint32_t kMaxSide = 0x7FFFFFFFu;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = "the PNG file has an invalid size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace engine
