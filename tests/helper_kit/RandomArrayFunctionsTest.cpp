/*
 * Checks weighted random picks, by object and by index, and the layer test of LayerMaskExtension.
 * With the last argument false, the weights divide up one range and a draw selects the interval it
 * falls in; with true, each weight acts as a chance of its own and the pick may come back empty.
 * The statistical tests seed the global generator first, so their counts repeat from run to run.
 */
#include "helper_kit/RandomArrayFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "helper_kit/LayerMaskExtension.h"

namespace {

/// Named elements with weights.
class RandomTestArray final : public helperkit::IRandomArray<std::string> {
 public:
  // Keeps the weights exactly as given, so zero and negative ones reach the code under test. The
  // accessors do not check the index; it must lie between 0 and GetLength() - 1.
  explicit RandomTestArray(std::vector<std::pair<std::string, float>> items) : m_items(std::move(items)) {}
  int GetLength() const override { return static_cast<int>(m_items.size()); }
  float GetChance(int i) const override { return m_items[static_cast<size_t>(i)].second; }
  std::string GetObject(int i) const override { return m_items[static_cast<size_t>(i)].first; }

 private:
  std::vector<std::pair<std::string, float>> m_items;
};

TEST(RandomArrayFunctionsTest, EmptyArrayGivesNone) {
  const RandomTestArray empty({});
  EXPECT_FALSE(helperkit::RandomArrayFunctions::PickRandomObject(empty, false).has_value());
  EXPECT_FALSE(helperkit::RandomArrayFunctions::PickRandomObject(empty, true).has_value());
}

TEST(RandomArrayFunctionsTest, PicksByWeight) {
  engine::Random::Global().Seed(3);
  // The weights add up to 4, so "common" should get 3 / 4 = 0.75 of the draws, about 3000 of 4000.
  // The tolerance of 0.04 allows 160 draws either way.
  const RandomTestArray array({{"never", 0.0f}, {"rare", 1.0f}, {"common", 3.0f}});
  int rare = 0;
  int common = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const auto picked = helperkit::RandomArrayFunctions::PickRandomObject(array, false);
    ASSERT_TRUE(picked.has_value());
    EXPECT_NE(*picked, "never");
    rare += *picked == "rare" ? 1 : 0;
    common += *picked == "common" ? 1 : 0;
  }
  EXPECT_EQ(rare + common, kDraws);
  EXPECT_NEAR(static_cast<double>(common) / kDraws, 0.75, 0.04);
}

TEST(RandomArrayFunctionsTest, ZeroWeightsFallToTheFirstInterval) {
  // All weights 0: r is 0, which the first element's interval [0, 0] holds.
  const RandomTestArray array({{"first", 0.0f}, {"second", 0.0f}});
  // Compares the optional itself: an empty result fails the check instead of being dereferenced.
  EXPECT_EQ(helperkit::RandomArrayFunctions::PickRandomObject(array, false), "first");
}

TEST(RandomArrayFunctionsTest, NullResultNeedsOneSuccessfulDraw) {
  engine::Random::Global().Seed(5);
  // As a chance, -1 behaves like 0 and never succeeds. In `certain` the chance of 1 always does,
  // although "b" comes second.
  const RandomTestArray impossible({{"a", 0.0f}, {"b", -1.0f}});
  const RandomTestArray certain({{"a", 0.0f}, {"b", 1.0f}});
  const RandomTestArray unlikely({{"a", 0.05f}, {"b", 0.05f}});
  int unlikelyHits = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_FALSE(helperkit::RandomArrayFunctions::PickRandomObject(impossible, true).has_value());
    EXPECT_EQ(helperkit::RandomArrayFunctions::PickRandomObject(certain, true), "b");
    // Counts a hit for either element; about 195 of the 2000 picks are expected.
    unlikelyHits += helperkit::RandomArrayFunctions::PickRandomObject(unlikely, true).has_value() ? 1 : 0;
  }
  // Two draws of 5 %: about 1 - 0.95^2 = 9.75 % succeed.
  EXPECT_NEAR(static_cast<double>(unlikelyHits) / kDraws, 0.0975, 0.025);
}

TEST(RandomArrayFunctionsTest, SharedIntervalEndsGoToTheEarlierElement) {
  // Intervals [0, 1], [1, 2], [2, 2]: the last one is only reachable at r = 2, which the second
  // element claims first, so a weightless last element is never picked.
  engine::Random::Global().Seed(9);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 500; ++i) {
    // Here the weights come from a function instead of an array object: 1, 1 and 0 for the three
    // indices.
    const int index = helperkit::RandomArrayFunctions::PickRandomIndex(
        3, [](int element) { return element < 2 ? 1.0f : 0.0f; }, false);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    ++counts[index];
  }
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_EQ(counts[2], 0);
  // Length 0 gives -1, the index form of no pick, even though the function would offer a weight
  // for any element.
  EXPECT_EQ(helperkit::RandomArrayFunctions::PickRandomIndex(
                0, [](int) { return 1.0f; }, false),
            -1);
}

TEST(LayerMaskExtensionTest, ContainsLayerTakesTheLayerModulo32) {
  // Bit 31 is shifted as unsigned and then cast, because 1 << 31 does not fit a signed 32-bit int.
  // It also makes the mask negative, so the sign bit is covered as well.
  const engine::LayerMask mask((1 << 3) | (1 << 8) | static_cast<int32_t>(1u << 31));
  EXPECT_TRUE(helperkit::LayerMaskExtension::ContainsLayer(mask, 3));
  EXPECT_TRUE(helperkit::LayerMaskExtension::ContainsLayer(mask, 8));
  EXPECT_FALSE(helperkit::LayerMaskExtension::ContainsLayer(mask, 0));
  EXPECT_TRUE(helperkit::LayerMaskExtension::ContainsLayer(mask, 31));
  EXPECT_TRUE(helperkit::LayerMaskExtension::ContainsLayer(mask, 35));  // 35 mod 32 = 3
  EXPECT_TRUE(helperkit::LayerMaskExtension::ContainsLayer(mask, -1));  // -1 mod 32 = 31
  // 33 mod 32 = 1, and bit 1 is clear: the answer comes from the wrapped layer, not from the
  // number being out of range.
  EXPECT_FALSE(helperkit::LayerMaskExtension::ContainsLayer(mask, 33));
}

}  // namespace
