// The JSON reader the engine had before it read with simdjson, kept as the baseline of
// bench/content_load.cpp. It builds the same nodes, and its errors read the same.
#include "bench/baseline/HandWrittenJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace benchbaseline {

using engine::JsonParseError;
using engine::JsonValue;

namespace {

// Turns JSON text into a tree of JsonValue nodes by recursive descent, in one pass over a string
// view. Run drives it: ParseValue looks at one character and hands over to the parser for that
// kind of value, and arrays and objects call ParseValue again one level deeper. All of them share
// the cursor m_pos and return false on failure, which stops the whole parse. Fail keeps the first
// error with its place, and Fill copies it out for the caller. The value parsers expect the cursor
// on the first character of their value, so white space has to be skipped before they are called.
constexpr int kJsonMaxDepth = 256;
constexpr size_t kJsonFirstCapacity = 4;

class JsonTextParser {
 public:
  explicit JsonTextParser(std::string_view text) : m_text(text) {}

  std::optional<JsonValue> Run(JsonParseError* error) {
    SkipSpace();
    JsonValue root;
    if (!ParseValue(root, 0)) {
      Fill(error);
      return std::nullopt;
    }
    SkipSpace();
    // A complete value is not enough: for "1 2" the root parses as 1, and the leftover 2 is
    // reported here.
    if (m_pos != m_text.size()) {
      Fail("unexpected text after the document");
      Fill(error);
      return std::nullopt;
    }
    return root;
  }

 private:
  std::string_view m_text;
  // Byte offset of the next unread character. It stays at or below the text's size, which the
  // substr calls rely on, as substr throws beyond the end.
  size_t m_pos = 0;
  int m_line = 1;
  // Offset of the first byte of the current line, from which Fail works out the column.
  size_t m_lineStart = 0;
  // Empty means that nothing has failed yet, so each message passed to Fail has to hold some text.
  std::string m_message;
  int m_errorLine = 0;
  int m_errorColumn = 0;

  void Fill(JsonParseError* error) const {
    if (error != nullptr) {
      error->line = m_errorLine;
      error->column = m_errorColumn;
      error->message = m_message;
    }
  }

  // The first failure wins, so an outer parser may call Fail again without hiding the more exact
  // inner message. The column is counted in bytes from 1: with the line starting at offset 10 and
  // the cursor at 14, it is 5. The false result lets callers write "return Fail(...)".
  bool Fail(std::string message) {
    if (m_message.empty()) {
      m_message = std::move(message);
      m_errorLine = m_line;
      m_errorColumn = static_cast<int>(m_pos - m_lineStart) + 1;
    }
    return false;
  }

  // The scanning loops below work on local copies of the position: a char read may alias the
  // parser's own members, which would otherwise be reloaded and stored for every character.
  void SkipSpace() {
    const size_t size = m_text.size();
    const char* text = m_text.data();
    size_t pos = m_pos;
    while (pos < size) {
      // Indentation comes in runs of spaces.
      while (pos < size && text[pos] == ' ') {
        ++pos;
      }
      if (pos == size) {
        break;
      }
      const char c = text[pos];
      if (c == '\n') {
        // Lines are counted in this one place. That suffices because ParseString rejects raw
        // control characters, so a line feed inside a string is an error. A CR LF pair counts
        // once, since the CR is skipped as plain space.
        ++m_line;
        m_lineStart = pos + 1;
      } else if (c != '\t' && c != '\r') {
        break;
      }
      ++pos;
    }
    m_pos = pos;
  }

  bool ParseValue(JsonValue& out, int depth) {
    // The root is depth 0, so a value at depth 256 still parses and one at 257 fails. The limit
    // bounds the recursion, and with it the stack that deeply nested text can use.
    if (depth > kJsonMaxDepth) {
      return Fail("nesting deeper than 256 levels");
    }
    if (m_pos >= m_text.size()) {
      return Fail("unexpected end of text");
    }
    char c = m_text[m_pos];
    bool ok = false;
    switch (c) {
      case '{':
        ok = ParseObject(out, depth);
        break;
      case '[':
        ok = ParseArray(out, depth);
        break;
      case '"': {
        std::string s;
        ok = ParseString(s);
        if (ok) {
          out = JsonValue(std::move(s));
        }
        break;
      }
      case 't':
        ok = ParseLiteral("true");
        // Set even if the word did not match; the false result makes the callers give up the whole
        // tree, so the value is not seen.
        out = JsonValue(true);
        break;
      case 'f':
        ok = ParseLiteral("false");
        out = JsonValue(false);
        break;
      case 'n':
        ok = ParseLiteral("null");
        out = JsonValue();
        break;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          ok = ParseNumber(out);
        } else {
          return Fail(std::string("unexpected character '") + c + "'");
        }
    }
    return ok;
  }

  bool ParseLiteral(std::string_view word) {
    // substr cuts the word short at the end of the text, so "tru" compares unequal instead of
    // reading past the end. What follows the word is left to the caller: in "[truex]" the x fails
    // the array's check for a comma or bracket.
    if (m_text.substr(m_pos, word.size()) != word) {
      return Fail("invalid literal");
    }
    m_pos += word.size();
    return true;
  }

  // Walks the JSON number grammar first and converts afterwards, because from_chars alone would
  // also take forms JSON forbids, such as "1." or "01". A number with neither fraction nor
  // exponent becomes an int64_t if it fits; "1.0" and "1e2" become doubles.
  bool ParseNumber(JsonValue& out) {
    size_t start = m_pos;
    bool isInteger = true;
    if (m_text[m_pos] == '-') {
      ++m_pos;
    }
    if (m_pos >= m_text.size() || !IsDigit(m_text[m_pos])) {
      return Fail("invalid number");
    }
    // A leading zero stands alone: "01" ends after the 0, and the caller then trips over the 1.
    if (m_text[m_pos] == '0') {
      ++m_pos;
    } else {
      while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
        ++m_pos;
      }
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
      isInteger = false;
      ++m_pos;
      if (m_pos >= m_text.size() || !IsDigit(m_text[m_pos])) {
        return Fail("invalid number: digits expected after '.'");
      }
      while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
        ++m_pos;
      }
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
      isInteger = false;
      ++m_pos;
      if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
        ++m_pos;
      }
      if (m_pos >= m_text.size() || !IsDigit(m_text[m_pos])) {
        return Fail("invalid number: digits expected in the exponent");
      }
      while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
        ++m_pos;
      }
    }
    const char* first = m_text.data() + start;
    const char* last = m_text.data() + m_pos;
    if (isInteger) {
      int64_t integer = 0;
      auto [ptr, ec] = std::from_chars(first, last, integer);
      // 9223372036854775807 is the largest integer kept exactly; one more fails here and goes on
      // to the double conversion.
      if (ec == std::errc() && ptr == last) {
        out = JsonValue(integer);
        return true;
      }
      // Too large for 64 bits: keep it as a double like any other number.
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(first, last, d);
    // Out of range is let through here because the text is still a well-formed number; the next
    // step decides what it becomes.
    if (ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
      return Fail("invalid number");
    }
    if (ec == std::errc::result_out_of_range) {
      // from_chars leaves the value alone when out of range; strtod tells overflow (infinite)
      // from underflow (zero).
      d = std::strtod(std::string(first, last).c_str(), nullptr);
    }
    if (!std::isfinite(d)) {
      return Fail("number out of range");
    }
    out = JsonValue(d);
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    return -1;
  }

  bool ParseHex4(uint32_t& value) {
    if (m_pos + 4 > m_text.size()) {
      return Fail("truncated \\u escape");
    }
    value = 0;
    for (int i = 0; i < 4; ++i) {
      int h = HexValue(m_text[m_pos + i]);
      if (h < 0) {
        return Fail("invalid \\u escape");
      }
      value = value * 16 + static_cast<uint32_t>(h);
    }
    m_pos += 4;
    return true;
  }

  // Writes one code point as one to four bytes, the lead byte holding the top bits and each
  // following byte six more. U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates
  // have to be joined or rejected before this call, as they are not checked here.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Expects the cursor on the opening quote and leaves it past the closing one. The decoded text
  // is appended to out, so callers pass an empty string.
  bool ParseString(std::string& out) {
    ++m_pos;  // opening quote
    while (true) {
      // Plain characters go over in runs; only quotes, escapes and control characters stop.
      const size_t runStart = m_pos;
      const size_t size = m_text.size();
      const char* text = m_text.data();
      size_t pos = runStart;
      while (pos < size) {
        const char c = text[pos];
        // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters would be
        // negative there and pass for control characters.
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
          break;
        }
        ++pos;
      }
      m_pos = pos;
      out.append(text + runStart, pos - runStart);
      if (m_pos >= m_text.size()) {
        return Fail("unterminated string");
      }
      char c = m_text[m_pos];
      if (c == '"') {
        ++m_pos;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        return Fail("control character in string");
      }
      ++m_pos;
      if (m_pos >= m_text.size()) {
        return Fail("unterminated escape");
      }
      char e = m_text[m_pos++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = 0;
          if (!ParseHex4(cp)) {
            return false;
          }
          // Characters above U+FFFF are written as two escapes, a high and then a low surrogate.
          // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its partner
          // is an error.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (m_text.substr(m_pos, 2) != "\\u") {
              return Fail("unpaired surrogate in \\u escape");
            }
            m_pos += 2;
            // If ParseHex4 itself failed, its own message is already stored and this one is
            // ignored.
            if (!ParseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
              return Fail("unpaired surrogate in \\u escape");
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("unpaired surrogate in \\u escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          return Fail(std::string("invalid escape '\\") + e + "'");
      }
    }
  }

  bool ParseArray(JsonValue& out, int depth) {
    out = JsonValue::MakeArray();
    JsonValue::Array& items = out.Items();
    ++m_pos;
    SkipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == ']') {
      ++m_pos;
      return true;
    }
    // Most arrays of authored content are short (vectors, colours, a few children): room for
    // those up front saves growing the array item by item.
    items.reserve(kJsonFirstCapacity);
    while (true) {
      SkipSpace();
      // Parsed in place: a value (and all it holds) is never moved after it is read.
      if (!ParseValue(items.emplace_back(), depth + 1)) {
        return false;
      }
      SkipSpace();
      if (m_pos >= m_text.size()) {
        return Fail("unterminated array");
      }
      char c = m_text[m_pos++];
      if (c == ']') {
        return true;
      }
      if (c != ',') {
        // Steps back so that the error column names the offending character and not the one after
        // it.
        --m_pos;
        return Fail("expected ',' or ']' in array");
      }
    }
  }

  bool ParseObject(JsonValue& out, int depth) {
    out = JsonValue::MakeObject();
    JsonValue::ObjectMembers& members = out.Members();
    ++m_pos;
    SkipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == '}') {
      ++m_pos;
      return true;
    }
    members.reserve(kJsonFirstCapacity);
    while (true) {
      SkipSpace();
      // This also rejects a trailing comma, since the closing brace is not a quote.
      if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
        return Fail("expected a member name in quotes");
      }
      std::string key;
      if (!ParseString(key)) {
        return false;
      }
      if (out.Find(key) != nullptr) {
        return Fail("duplicate member \"" + key + "\"");
      }
      SkipSpace();
      if (m_pos >= m_text.size() || m_text[m_pos] != ':') {
        return Fail("expected ':' after a member name");
      }
      ++m_pos;
      SkipSpace();
      if (!ParseValue(members.emplace_back(std::move(key), JsonValue()).second, depth + 1)) {
        return false;
      }
      SkipSpace();
      if (m_pos >= m_text.size()) {
        return Fail("unterminated object");
      }
      char c = m_text[m_pos++];
      if (c == '}') {
        return true;
      }
      if (c != ',') {
        --m_pos;
        return Fail("expected ',' or '}' in object");
      }
    }
  }
};

}  // namespace

// Each call uses a fresh parser, so no state carries over. On failure the result is empty and
// error, if given, is filled; on success error is left as it was.
std::optional<JsonValue> HandWrittenParseJson(std::string_view text, JsonParseError* error) {
  JsonTextParser parser(text);
  return parser.Run(error);
}

}  // namespace benchbaseline
