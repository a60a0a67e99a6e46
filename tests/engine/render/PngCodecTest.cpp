/*
 * Sends a small texture through PNG and back, and checks that its rows keep their bottom-first
 * order and that bad input is refused.
 */
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture2D.h"

namespace {

TEST(PngCodecTest, EncodesAndDecodesBottomRowFirst) {
  // Width and height differ, so swapping them would show.
  engine::Texture2D texture(3, 2);
  texture.SetPixel(0, 0, engine::Color32(255, 0, 0, 255));  // bottom-left
  texture.SetPixel(2, 1, engine::Color32(0, 0, 255, 128));  // top-right
  const std::string png = texture.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  std::vector<engine::Color32> pixels;
  int w = 0;
  int h = 0;
  std::string error;
  ASSERT_TRUE(engine::PngCodec::Decode(png, pixels, w, h, error)) << error;
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixels, texture.GetPixels32());
  EXPECT_FALSE(engine::PngCodec::Decode("not a png", pixels, w, h, error));
  // Half of a valid file starts correctly but ends too early, and must fail too.
  EXPECT_FALSE(engine::PngCodec::Decode(png.substr(0, png.size() / 2), pixels, w, h, error));
}

}  // namespace
