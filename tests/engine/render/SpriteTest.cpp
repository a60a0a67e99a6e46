/*
 * Checks how the first bytes of a PNG file become a width and height, and how the asset database
 * serves picture files as sprites. One helper builds a valid file start in memory, and most
 * failing inputs are that same start with a single thing altered. The last test writes such bytes
 * into a temporary content folder and loads them by path, so it also covers the error list and the
 * asset listing.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "tests/support/EngineTest.h"

namespace {

// Writes the most significant byte first, as PNG stores its integers. The shift must be signed: it
// ends the loop by dropping from 0 to -8.
void SpriteTestAppend32(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes += static_cast<char>((value >> shift) & 0xFF);
  }
}

/// The start of a PNG file: signature, then an IHDR chunk of `width` x `height` (8-bit RGBA),
/// then some bytes standing in for the rest of the file.
std::string SpriteTestPng(uint32_t width, uint32_t height, std::string chunkType = "IHDR") {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // The length of the IHDR data: 4 + 4 bytes for the size and the 5 single bytes after it.
  SpriteTestAppend32(bytes, 13);
  bytes += chunkType;
  SpriteTestAppend32(bytes, width);
  SpriteTestAppend32(bytes, height);
  // The explicit length keeps the zero bytes; without it the string would end after the first two.
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  // Four of these bytes sit where the chunk's CRC belongs and do not match the data, so the tests
  // need a reader that ignores the CRC.
  bytes += "crc!and-the-rest";
  return bytes;
}

TEST(SpriteTest, ReadsTheSizeFromThePngHeader) {
  int width = 0;
  int height = 0;
  std::string error;
  ASSERT_TRUE(engine::Sprite::ReadPngSize(SpriteTestPng(64, 48), width, height, error)) << error;
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  // The size is big-endian: a byte order mix-up would read 0x01020304 as 0x04030201.
  ASSERT_TRUE(engine::Sprite::ReadPngSize(SpriteTestPng(0x01020304, 1), width, height, error)) << error;
  EXPECT_EQ(width, 0x01020304);
}

TEST(SpriteTest, RefusesWhatIsNotAPngHeader) {
  struct Case {
    const char* label;
    std::string bytes;
    const char* error;
  };
  std::string badSignature = SpriteTestPng(4, 4);
  badSignature[1] = 'J';
  // The cut at 20 bytes keeps signature (8), length (4), type (4) and width (4), so exactly the
  // height is lost.
  const Case cases[] = {
      {"empty", "", "not a PNG file"},
      {"text", "hello, this is plainly no picture", "not a PNG file"},
      {"bad signature", badSignature, "not a PNG file"},
      {"signature only", std::string("\x89PNG\r\n\x1a\n", 8), "the PNG file is cut short"},
      {"cut in the size", SpriteTestPng(4, 4).substr(0, 20), "the PNG file is cut short"},
      {"first chunk not IHDR", SpriteTestPng(4, 4, "IDAT"), "the PNG file does not start with an IHDR chunk"},
      {"zero width", SpriteTestPng(0, 4), "the PNG file has an invalid size"},
      {"zero height", SpriteTestPng(4, 0), "the PNG file has an invalid size"},
      {"width past 2^31 - 1", SpriteTestPng(0x80000000u, 4), "the PNG file has an invalid size"},
  };
  for (const Case& c : cases) {
    // No valid header gives -1, so finding it again shows that a refused file leaves the width
    // alone.
    int width = -1;
    int height = -1;
    std::string error;
    EXPECT_FALSE(engine::Sprite::ReadPngSize(c.bytes, width, height, error)) << c.label;
    EXPECT_EQ(error, c.error) << c.label;
    EXPECT_EQ(width, -1) << c.label;
  }
}

TEST(SpriteTest, ContentLoadsPngFilesAsSprites) {
  pftest::TempDir dir;
  dir.Write("content/sprites/icon.png", SpriteTestPng(32, 16));
  dir.Write("content/sprites/broken.png", "GIF89a...");
  engine::AssetDatabase db(dir.Path() + "/content");

  auto sprite = db.Load<engine::Sprite>("sprites/icon.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Width(), 32);
  EXPECT_EQ(sprite->Height(), 16);
  EXPECT_EQ(sprite->GetAssetPath(), "sprites/icon.png");
  EXPECT_EQ(sprite->SourcePath(), dir.Path() + "/content/sprites/icon.png");
  EXPECT_TRUE(db.Errors().empty());

  EXPECT_EQ(db.Load<engine::Sprite>("sprites/broken.png"), nullptr);
  ASSERT_EQ(db.Errors().size(), 1u);
  EXPECT_EQ(db.Errors()[0], "content/sprites/broken.png: /: not a PNG file");
  // Picture files are content: a content check lists and loads them.
  EXPECT_EQ(db.ListAssets(), (std::vector<std::string>{"sprites/broken.png", "sprites/icon.png"}));
}

}  // namespace
