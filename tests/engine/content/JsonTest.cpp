/*
 * Tests reading and writing JSON: what values the parser yields, where and why it refuses a text,
 * and how the writer lays out and escapes what it is given. Many tests go round in a circle,
 * writing a value and parsing the result, so that reader and writer are held to each other. The
 * content files of the source tree go through the same circle, and the UTF-8 helper is checked on
 * single sequences at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/JsonParser.h"
#include "engine/content/JsonSyntaxCheck.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Utf8.h"

namespace {

TEST(JsonTest, ParsesValuesKeepingOrderAndExactIntegers) {
  // The items of "b" are checked by index below. The last is 2^63, one more than a signed 64-bit
  // integer can hold.
  auto json = engine::ParseJson(
      "{\n  \"b\": [1, 2.5, -3e2, true, null, -0, 9223372036854775808],\n  \"a\": "
      "\"x\\u00e9\\n\\ud83d\\ude00\",\n"
      "  \"big\": 9007199254740993\n}");
  ASSERT_TRUE(json.has_value());
  ASSERT_EQ(json->Members().size(), 3u);
  EXPECT_EQ(json->Members()[0].first, "b") << "members keep file order";
  const engine::JsonValue& b = *json->Find("b");
  ASSERT_EQ(b.Items().size(), 7u);
  EXPECT_TRUE(b.Items()[0].IsInteger());
  EXPECT_FALSE(b.Items()[1].IsInteger());
  EXPECT_FALSE(b.Items()[2].IsInteger()) << "an exponent makes a number no integer";
  EXPECT_DOUBLE_EQ(b.Items()[2].AsNumber(), -300.0);
  EXPECT_TRUE(b.Items()[3].IsBool());
  EXPECT_TRUE(b.Items()[4].IsNull());
  EXPECT_TRUE(b.Items()[5].IsInteger());
  EXPECT_EQ(b.Items()[5].AsInteger(), 0);
  EXPECT_TRUE(b.Items()[6].IsNumber());
  EXPECT_FALSE(b.Items()[6].IsInteger()) << "past the signed range a number is no exact integer";
  // 2^63 is a power of two, so a double holds it exactly and plain equality will do.
  EXPECT_EQ(b.Items()[6].AsNumber(), 9223372036854775808.0);
  // The escapes arrive as UTF-8: U+00E9 as two bytes, and the surrogate pair D83D DE00 joined into
  // U+1F600 as four.
  EXPECT_EQ(json->Find("a")->AsString(), "x\xC3\xA9\n\xF0\x9F\x98\x80");
  // The value is 2^53 + 1; passing through a double would turn it into 9007199254740992.
  EXPECT_EQ(json->Find("big")->AsInteger(), 9007199254740993LL) << "integers beyond 2^53 stay exact";
}

TEST(JsonTest, RejectsMalformedTextWithItsPositionAndReason) {
  struct Case {
    const char* text;
    int line;
    // Counted from 1, like the line. Some faults are placed just past what was read: in the first
    // duplicate case the second "a" fills columns 10 to 12, and the error is at 13.
    int column;
    const char* message;
  };
  const Case cases[] = {
      {"", 1, 1, "unexpected end of text"},
      {"  \n", 2, 1, "unexpected end of text"},
      {"{\"a\": 1,}", 1, 9, "expected a member name in quotes"},
      {"{\"name\": \"x\", oops}", 1, 15, "expected a member name in quotes"},
      {"{\"a\" 1}", 1, 6, "expected ':' after a member name"},
      {"[1 2]", 1, 4, "expected ',' or ']' in array"},
      {"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}' in object"},
      {"[1,\n 2", 2, 3, "unterminated array"},
      {"{\"a\": 1", 1, 8, "unterminated object"},
      {"{\"name\": ", 1, 10, "unexpected end of text"},
      {"{\"a\": 1, \"a\": 2}", 1, 13, "duplicate member \"a\""},
      {"{\"a\": 1, \"\\u0061\": 2}", 1, 18, "duplicate member \"a\""},
      {"[{\"a\": 1}, {\"a\": 2, \"b\": {\"a\": 3, \"b\": 4, \"b\": 5}}]", 1, 46, "duplicate member \"b\""},
      {"\n\n  tru", 3, 3, "invalid literal"},
      {"[nul]", 1, 2, "invalid literal"},
      {"[truex]", 1, 6, "expected ',' or ']' in array"},
      {"[@]", 1, 2, "unexpected character '@'"},
      {"\"unterminated", 1, 14, "unterminated string"},
      {"\"tab\there\"", 1, 5, "control character in string"},
      {"\"\\", 1, 3, "unterminated escape"},
      {"\"\\x\"", 1, 4, "invalid escape '\\x'"},
      {"\"\\u12zz\"", 1, 4, "invalid \\u escape"},
      {"\"\\u12", 1, 4, "truncated \\u escape"},
      {"\"\\ud800\"", 1, 8, "unpaired surrogate in \\u escape"},
      {"\"\\ud800\\u0041\"", 1, 14, "unpaired surrogate in \\u escape"},
      {"\"\\udc00\"", 1, 8, "unpaired surrogate in \\u escape"},
      {"[\"ok\", \"caf\xC3\"]", 1, 12, "invalid UTF-8 in string"},
      {"{\"\xED\xA0\x80\": 1}", 1, 3, "invalid UTF-8 in string"},
      {"01", 1, 2, "unexpected text after the document"},
      {"-", 1, 2, "invalid number"},
      {"[.5]", 1, 2, "unexpected character '.'"},
      {"1.", 1, 3, "invalid number: digits expected after '.'"},
      {"[1e+]", 1, 5, "invalid number: digits expected in the exponent"},
      {"1e999", 1, 6, "number out of range"},
      {"[18446744073709551616]", 1, 22, "number out of range"},
      {"[-9223372036854775809]", 1, 22, "number out of range"},
      {"[1] [2]", 1, 5, "unexpected text after the document"},
  };
  for (const Case& c : cases) {
    engine::JsonParseError error;
    EXPECT_FALSE(engine::ParseJson(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
  }
  // A large object is checked for repeated names another way than a small one.
  std::string large = "{";
  for (int i = 0; i < 40; ++i) {
    large += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  }
  // The repeated name with its quotes is four characters long, so this is the length of the text
  // up to its closing quote. The reported column is one more, just past the name as with small
  // objects.
  const size_t repeatEnd = large.size() + 4;
  large += "\"m3\": 0}";
  engine::JsonParseError error;
  EXPECT_FALSE(engine::ParseJson(large, &error).has_value());
  EXPECT_EQ(error.message, "duplicate member \"m3\"");
  EXPECT_EQ(error.column, static_cast<int>(repeatEnd) + 1);
}

TEST(JsonTest, NestingIsLimitedInsteadOfExhaustingTheStack) {
  const auto nested = [](size_t depth, const char* inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  // 256 levels below the document's own value: arrays that deep read, a value deeper does not.
  EXPECT_TRUE(engine::ParseJson(nested(257, "")).has_value());
  // The outermost array is the document's own value. 257 empty arrays thus reach 256 levels below
  // it, and so does a 1 inside 256 arrays.
  EXPECT_TRUE(engine::ParseJson(nested(256, "1")).has_value());
  // The first two go one level too deep. The last is never closed, so it must be stopped by the
  // depth limit before the parser comes to the end of the text.
  for (const std::string& deep : {nested(258, ""), nested(257, "1"), std::string(100000, '[')}) {
    engine::JsonParseError error;
    EXPECT_FALSE(engine::ParseJson(deep, &error).has_value()) << deep.size();
    EXPECT_EQ(error.message, "nesting deeper than 256 levels") << deep.size();
  }
}

TEST(JsonTest, ReadsLargeTextsAndFromSeveralThreadsAtOnce) {
  // Past the size a thread keeps its reader's buffers for.
  std::string large = "[";
  for (int i = 0; i < 300000; ++i) {
    large += std::to_string(i) + ",";
  }
  // Ends the list without a trailing comma, which makes 300001 items, with 299999 still at its own
  // index.
  large += "-1]";
  const auto parsed = engine::ParseJson(large);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->Items().size(), 300001u);
  EXPECT_EQ(parsed->Items()[299999].AsInteger(), 299999);

  std::vector<int> sums(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < sums.size(); ++t) {
    // The index is copied because the loop goes on changing it. Each thread writes only its own
    // element of sums, so no lock is needed, and the sums are read after the joins.
    threads.emplace_back([t, &sums] {
      for (int round = 0; round < 200; ++round) {
        const std::string text =
            "{\"t\": " + std::to_string(t) + ", \"round\": [" + std::to_string(round) + "]}";
        const auto json = engine::ParseJson(text);
        // The text carries its thread and round, so a result mixed up between threads is not
        // counted and the sum stays below 200.
        if (json && json->Find("t")->AsInteger() == static_cast<int64_t>(t) &&
            json->Find("round")->Items()[0].AsInteger() == round) {
          ++sums[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(sums, std::vector<int>(4, 200));
}

TEST(JsonTest, EveryShippedFileReadsAndWritesBackToTheSameValue) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PF_SOURCE_DIR "/content")) {
    if (entry.path().extension() != ".json") {
      continue;
    }
    std::string text;
    ASSERT_TRUE(engine::AtomicFile::Read(entry.path().string(), text));
    ++files;
    const auto json = engine::ParseJson(text);
    ASSERT_TRUE(json.has_value()) << entry.path();
    // The second scan agrees with the reader on well-formed text.
    EXPECT_EQ(engine::JsonSyntaxCheck::FindFault(text).message, "") << entry.path();
    // Values are compared and not texts, since a file may be laid out differently from what the
    // writer produces.
    const auto back = engine::ParseJson(engine::WriteJson(*json));
    ASSERT_TRUE(back.has_value()) << entry.path();
    EXPECT_TRUE(*back == *json) << entry.path();
  }
  // Without this, a folder with hardly any files would let the test pass having checked next to
  // nothing.
  EXPECT_GT(files, 100u);
}

TEST(JsonTest, WriterRoundTripsFloatsShortlyAndEscapes) {
  engine::JsonValue root = engine::JsonValue::MakeObject();
  // Widened to a double, 0.1f would need many more digits. The writer must give the shortest text
  // that reads back to the same float, so both members come out as 0.1.
  root.Set("f", engine::JsonValue(0.1f));
  root.Set("d", engine::JsonValue(0.1));
  root.Set("i", engine::JsonValue(int64_t{-42}));
  root.Set("s", engine::JsonValue("quote\" backslash\\ ctl\x01 caf\xC3\xA9"));
  std::string text = engine::WriteJson(root, false);
  // The control character becomes an escape, while the valid two-byte character is written as it
  // is.
  EXPECT_EQ(text, "{\"f\":0.1,\"d\":0.1,\"i\":-42,\"s\":\"quote\\\" backslash\\\\ ctl\\u0001 caf\xC3\xA9\"}");
  auto back = engine::ParseJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(static_cast<float>(back->Find("f")->AsNumber()), 0.1f);
  EXPECT_EQ(back->Find("s")->AsString(), root.Find("s")->AsString());
}

TEST(JsonTest, PrettyTextKeepsShortNumberArraysOnOneLine) {
  engine::JsonValue root = engine::JsonValue::MakeObject();
  // Set returns a reference to the stored value, so the pushes below fill the array inside root.
  engine::JsonValue& numbers = root.Set("v", engine::JsonValue::MakeArray());
  numbers.Push(1);
  numbers.Push(0.5f);
  numbers.Push(true);
  root.Set("names", engine::JsonValue::MakeArray()).Push("a");
  root.Set("empty", engine::JsonValue::MakeObject());
  // A boolean does not break up the short line, but a single string does put its array on several
  // lines. An empty object stays closed up, and the text ends with a line break.
  EXPECT_EQ(engine::WriteJson(root),
            "{\n  \"v\": [1, 0.5, true],\n  \"names\": [\n    \"a\"\n  ],\n  \"empty\": {}\n}\n");
}

TEST(JsonTest, TextThatIsNoUtf8IsWrittenAsReplacementCharactersThatReadBack) {
  // Holds a lead byte without its second byte, an encoded surrogate and a valid four-byte
  // character. The lone byte gives one replacement character, the surrogate one for each of its
  // three bytes, and the last is kept.
  const engine::JsonValue value(std::string("ok \xC3 \xED\xA0\x80 \xF0\x9F\x98\x80"));
  const std::string text = engine::WriteJson(value, false);
  EXPECT_EQ(text, "\"ok \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xF0\x9F\x98\x80\"");
  const auto back = engine::ParseJson(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->AsString(), "ok \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xF0\x9F\x98\x80");
}

TEST(JsonTest, Utf8SequencesAreMeasuredOrRefused) {
  struct Case {
    const char* bytes;
    // 0 means that no valid sequence starts here. A good lead byte is not enough: C3 announces two
    // bytes, but '(' cannot be the second.
    size_t length;
  };
  const Case cases[] = {
      {"A", 1},
      {"\xC3\xA9", 2},
      {"\xE2\x82\xAC", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF, the last code point
      {"\x80", 0},              // a continuation byte alone
      {"\xC0\xAF", 0},          // an overlong '/'
      {"\xE0\x80\xAF", 0},      // overlong in three bytes
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xE2\x82", 0},  // cut short
      {"\xC3(", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Utf8::SequenceLength(c.bytes, 0), c.length) << c.bytes;
  }
}

}  // namespace
