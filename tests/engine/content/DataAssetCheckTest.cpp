/*
 * Checks two parts of reading data assets: the codec that turns flag sets into JSON and back, and
 * the check an asset runs on itself after its fields are read. A small enum and a small asset type
 * are registered here for the purpose. The codec test calls the codec directly with parsed JSON,
 * while the loader test goes through files and a database and compares the collected errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/JsonParser.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "tests/support/EngineTest.h"

namespace engine {

/// Bits for the flag-set tests.
enum class CheckTestBits : int32_t { None = 0, Red = 1, Blue = 4, Green = 8 };
// The order here is the order in which error messages list the members. No member uses the value
// 2, which the last write check relies on.
PF_ENUM(CheckTestBits, None, Red, Blue, Green)
PF_ENUM_FLAGS(CheckTestBits)

/// A data asset with a rule between two fields, checked once the file is read.
class CheckTestRange final : public DataAsset {
  PF_DATA_ASSET(CheckTestRange, DataAsset)

 public:
  // Runs after the fields are set, so both limits can be compared. It adds an error but does not
  // refuse the asset: the loader still returns it.
  void OnLoaded(ReadContext& ctx) override {
    ++m_checks;
    if (m_min > m_max) {
      ctx.ErrorAt("/m_min", "m_min is above m_max");
    }
  }

  int m_min = 0;
  int m_max = 0;
  CheckTestBits m_bits = CheckTestBits::None;
  // Not registered as a field below; it counts the calls so a test can see that one load checks
  // once.
  int m_checks = 0;
};

PF_DEFINE_DATA_ASSET(CheckTestRange) {
  type.Field("m_min", &CheckTestRange::m_min);
  type.Field("m_max", &CheckTestRange::m_max);
  type.Field("m_bits", &CheckTestRange::m_bits);
}

}  // namespace engine

TEST(DataAssetCheckTest, FlagSetsReadAsNamesOrNumbersAndWriteBackAsNames) {
  using Bits = engine::CheckTestBits;
  using Codec = engine::FieldCodec<Bits>;
  // A null `error` marks input that must be accepted. In the other rows `expected` is unused and
  // set to -1.
  struct Case {
    const char* json;
    int expected;
    const char* error;
  };
  // Names are combined with OR: Red and Green give 1 | 8 = 9, and Blue twice stays 4. Numbers are
  // taken as raw bits, so 13 is 1 + 4 + 8.
  const Case cases[] = {
      {R"(["Red", "Green"])", 9, nullptr},
      {R"(["Blue", "Blue"])", 4, nullptr},
      {R"([])", 0, nullptr},
      {R"("Blue")", 4, nullptr},
      {R"(13)", 13, nullptr},
      {R"(["Red", "Pink"])", -1, "f: /1: unknown member \"Pink\"; expected one of None, Red, Blue, Green"},
      {R"(["Red", 4])", -1, "f: /1: expected a member name, found a number"},
      {R"(-1)", -1, "f: /: -1 is out of range [0, 4294967295]"},
      {R"(true)", -1, "f: /: expected an array of member names, found a boolean"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    engine::ReadContext ctx("f", &errors, nullptr);
    // 5 is not the result of any accepted row, so a read that did nothing would be noticed as
    // well.
    auto value = static_cast<Bits>(5);  // kept when the value is refused
    const std::optional<engine::JsonValue> json = engine::ParseJson(c.json);
    ASSERT_TRUE(json.has_value()) << c.json;
    Codec::Read(value, *json, ctx);
    if (c.error == nullptr) {
      EXPECT_TRUE(errors.empty()) << c.json << ": " << pftest::JoinLines(errors);
      EXPECT_EQ(static_cast<int>(value), c.expected) << c.json;
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.json << ": " << pftest::JoinLines(errors);
      // `rfind` with position 0 tests for a prefix, so a message may go on after the expected
      // text.
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
      EXPECT_EQ(static_cast<int>(value), 5) << c.json;
    }
  }
  engine::WriteContext write;
  EXPECT_EQ(Codec::Write(static_cast<Bits>(9), write).Items().size(), 2u);
  EXPECT_EQ(Codec::Write(static_cast<Bits>(9), write).Items()[1].AsString(), "Green");
  EXPECT_TRUE(Codec::Write(Bits::None, write).Items().empty());
  // A value with a bit that no name covers is written as a number, so the bit is not lost.
  EXPECT_EQ(Codec::Write(static_cast<Bits>(2), write).AsNumber(), 2.0) << "no member has bit 1";
}

TEST(DataAssetCheckTest, TheLoaderRunsTheAssetsOwnCheckAfterItsFields) {
  pftest::TempDir dir;
  dir.Write("content/ok.json", R"({"type": "CheckTestRange", "m_min": 1, "m_max": 3, "m_bits": ["Blue"]})");
  dir.Write("content/bad.json", R"({"type": "CheckTestRange", "m_min": 5, "m_max": 3, "m_bits": ["Teal"]})");
  engine::AssetDatabase db(dir.Path() + "/content");
  auto ok = db.Load<engine::CheckTestRange>("ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->m_checks, 1);
  EXPECT_EQ(ok->m_bits, engine::CheckTestBits::Blue);
  EXPECT_TRUE(db.Errors().empty()) << pftest::JoinLines(db.Errors());
  auto bad = db.Load<engine::CheckTestRange>("bad");
  ASSERT_TRUE(bad);
  // Both errors must appear: the failed m_bits does not keep the asset's own check from running.
  // They are sorted so the test does not depend on the order of reporting.
  std::vector<std::string> errors = db.Errors();
  std::sort(errors.begin(), errors.end());
  const std::vector<std::string> expected = {
      "content/bad.json: /m_bits/0: unknown member \"Teal\"; expected one of None, Red, Blue, Green",
      "content/bad.json: /m_min: m_min is above m_max"};
  EXPECT_EQ(errors, expected);
}
