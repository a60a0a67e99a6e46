/*
 * Checks the JSON parser and writer on their own, without assets: which text is accepted, where an
 * error is placed, and what survives a round trip. Exact numbers matter most here, both large
 * integers and floats.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"

namespace {

TEST(JsonTest, ParsesValuesKeepingOrderLinesAndExactIntegers) {
  auto json = engine::ParseJson(
      "{\n  \"b\": [1, 2.5, -3e2, true, null],\n  \"a\": \"x\\u00e9\\n\",\n"
      "  \"big\": 9007199254740993\n}");
  ASSERT_TRUE(json.has_value());
  ASSERT_EQ(json->Members().size(), 3u);
  EXPECT_EQ(json->Members()[0].first, "b") << "members keep file order";
  const engine::JsonValue& b = *json->Find("b");
  EXPECT_EQ(b.Line(), 2);
  EXPECT_TRUE(b.Items()[0].IsInteger());
  EXPECT_FALSE(b.Items()[1].IsInteger());
  EXPECT_DOUBLE_EQ(b.Items()[2].AsNumber(), -300.0);
  EXPECT_EQ(json->Find("a")->AsString(), "x\xC3\xA9\n");
  EXPECT_EQ(json->Find("big")->AsInteger(), 9007199254740993LL) << "integers beyond 2^53 stay exact";
}

TEST(JsonTest, RejectsMalformedTextWithAPosition) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"", 1, "end of text"},
      {"{\"a\": 1,}", 1, "member name"},
      {"[1 2]", 1, "',' or ']'"},
      {"{\"a\": 1, \"a\": 2}", 1, "duplicate member"},
      {"\n\n  tru", 3, "invalid literal"},
      {"\"unterminated", 1, "unterminated string"},
      {"01", 1, "after the document"},
      {"1.", 1, "digits expected"},
      {"\"\\ud800\"", 1, "surrogate"},
      {"\"tab\there\"", 1, "control character"},
      {"[1] [2]", 1, "after the document"},
      {"1e999", 1, "out of range"},
  };
  for (const Case& c : cases) {
    engine::JsonParseError error;
    EXPECT_FALSE(engine::ParseJson(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.text << " gave: " << error.message;
  }
}

TEST(JsonTest, NestingIsLimitedInsteadOfExhaustingTheStack) {
  // Each bracket opens another level, so a recursive parser without a limit would run out of stack
  // here and crash instead of returning an error.
  std::string deep(100000, '[');
  engine::JsonParseError error;
  EXPECT_FALSE(engine::ParseJson(deep, &error).has_value());
  EXPECT_NE(error.message.find("nesting"), std::string::npos);
}

TEST(JsonTest, WriterRoundTripsFloatsShortlyAndEscapes) {
  engine::JsonValue root = engine::JsonValue::MakeObject();
  // As a double, 0.1f is 0.10000000149..., so the writer has to know the value came from a float
  // to print the short 0.1.
  root.Set("f", engine::JsonValue(0.1f));
  root.Set("d", engine::JsonValue(0.1));
  root.Set("i", engine::JsonValue(int64_t{-42}));
  root.Set("s", engine::JsonValue("quote\" backslash\\ ctl\x01"));
  std::string text = engine::WriteJson(root, false);
  EXPECT_EQ(text, "{\"f\":0.1,\"d\":0.1,\"i\":-42,\"s\":\"quote\\\" backslash\\\\ ctl\\u0001\"}");
  auto back = engine::ParseJson(text);
  ASSERT_TRUE(back.has_value());
  // The parsed number is the double 0.1; narrowing it gives back the same float.
  EXPECT_EQ(static_cast<float>(back->Find("f")->AsNumber()), 0.1f);
  EXPECT_EQ(back->Find("s")->AsString(), root.Find("s")->AsString());
}

}  // namespace
