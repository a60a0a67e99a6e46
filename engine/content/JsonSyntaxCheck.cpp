/*
 * Walks a JSON text once from the front and notes the first place where it breaks the grammar,
 * building no values. Scan drives the pass: it alternates between reading a value and reading the
 * comma or closing bracket after it, with the open arrays and objects kept on a stack. The methods
 * it calls share one position, and on a fault they leave the message and place in the scanner and
 * return false, so a caller has only to return at once. Run then turns the byte offset into a line
 * and column. ParseJson comes here once its own read has failed.
 */
#include "engine/content/JsonSyntaxCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Compared with the number of containers open around a value, so 256 arrays around a number pass
// and 257 fail. An empty array is never pushed, so 257 nested arrays pass when the innermost is
// empty.
constexpr size_t kJsonSyntaxMaxDepth = 256;

/// One pass over the text with an explicit stack of the open arrays and objects, so no input can
/// exhaust the call stack.
class JsonSyntaxScanner {
 public:
  explicit JsonSyntaxScanner(std::string_view text) : m_text(text) {}

  JsonParseError Run() {
    Scan();
    JsonParseError fault;
    // Scan reports only through the message, so an empty one means well-formed text; every fault
    // must therefore carry a non-empty message.
    if (m_message.empty()) {
      return fault;
    }
    const std::string_view before = m_text.substr(0, m_faultPos);
    const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    fault.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    fault.column = static_cast<int>(m_faultPos - lineStart) + 1 + m_faultPastChar;
    fault.message = std::move(m_message);
    return fault;
  }

 private:
  struct Open {
    bool object = false;
    std::unordered_set<std::string> names;  // the members read so far, to find one named twice
  };

  std::string_view m_text;
  size_t m_pos = 0;
  std::vector<Open> m_open;
  std::string m_message;
  size_t m_faultPos = 0;
  int m_faultPastChar = 0;

  bool Fail(std::string message) {
    m_message = std::move(message);
    m_faultPos = m_pos;
    return false;
  }

  /// A fault just past the character before the position: counted on that character's line, even
  /// when the character is a line break.
  bool FailPastLastChar(std::string message) {
    Fail(std::move(message));
    --m_faultPos;
    m_faultPastChar = 1;
    return false;
  }

  bool AtEnd() const { return m_pos >= m_text.size(); }
  char Peek() const { return m_text[m_pos]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\n' || Peek() == '\t' || Peek() == '\r')) {
      ++m_pos;
    }
  }

  // valueNext tells whether a value or a separator is due. For [1,2] the turns are: open the
  // array, read 1, take the comma, read 2, take the bracket, then find the stack empty and the
  // text at its end.
  void Scan() {
    bool valueNext = true;
    while (true) {
      SkipSpace();
      if (valueNext) {
        if (!OpenOrScalar(valueNext)) {
          return;
        }
        continue;
      }
      if (m_open.empty()) {
        if (!AtEnd()) {
          Fail("unexpected text after the document");
        }
        return;
      }
      const bool object = m_open.back().object;
      if (AtEnd()) {
        Fail(object ? "unterminated object" : "unterminated array");
        return;
      }
      if (Peek() == (object ? '}' : ']')) {
        ++m_pos;
        m_open.pop_back();
      } else if (Peek() == ',') {
        ++m_pos;
        if (object && !MemberName()) {
          return;
        }
        // A value is now owed, so a trailing comma is refused: [1,] fails on the bracket as an
        // unexpected character.
        valueNext = true;
      } else {
        Fail(object ? "expected ',' or '}' in object" : "expected ',' or ']' in array");
        return;
      }
    }
  }

  /// Reads the value at the position: a whole scalar, or the opening of an array or object (and
  /// its first member's name). `valueNext` stays true when a value is due next.
  bool OpenOrScalar(bool& valueNext) {
    if (m_open.size() > kJsonSyntaxMaxDepth) {
      return Fail("nesting deeper than 256 levels");
    }
    if (AtEnd()) {
      return Fail("unexpected end of text");
    }
    const char c = Peek();
    if (c == '[' || c == '{') {
      const char close = c == '[' ? ']' : '}';
      ++m_pos;
      SkipSpace();
      if (!AtEnd() && Peek() == close) {
        ++m_pos;
        valueNext = false;
        return true;
      }
      // Pushed before the first member name is read, because MemberName looks up and stores names
      // in the innermost open entry.
      m_open.push_back({c == '{', {}});
      valueNext = true;
      return c == '[' || MemberName();
    }
    valueNext = false;
    if (c == '"') {
      return String(nullptr);
    }
    if (c == 't' || c == 'f' || c == 'n') {
      const std::string_view word = c == 't' ? "true" : (c == 'f' ? "false" : "null");
      if (m_text.substr(m_pos, word.size()) != word) {
        return Fail("invalid literal");
      }
      m_pos += word.size();
      return true;
    }
    if (c == '-' || IsDigit(c)) {
      return Number();
    }
    return Fail(std::string("unexpected character '") + c + "'");
  }

  bool MemberName() {
    SkipSpace();
    if (AtEnd() || Peek() != '"') {
      return Fail("expected a member name in quotes");
    }
    std::string name;
    if (!String(&name)) {
      return false;
    }
    if (m_open.back().names.count(name) > 0) {
      return Fail("duplicate member \"" + name + "\"");
    }
    m_open.back().names.insert(std::move(name));
    SkipSpace();
    if (AtEnd() || Peek() != ':') {
      return Fail("expected ':' after a member name");
    }
    ++m_pos;
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipDigits() {
    while (!AtEnd() && IsDigit(Peek())) {
      ++m_pos;
    }
  }

  bool Number() {
    const size_t start = m_pos;
    if (Peek() == '-') {
      ++m_pos;
    }
    if (AtEnd() || !IsDigit(Peek())) {
      return Fail("invalid number");
    }
    // A leading zero stands alone: what follows it is the next token.
    if (Peek() == '0') {
      ++m_pos;
    } else {
      SkipDigits();
    }
    bool integer = true;
    if (!AtEnd() && Peek() == '.') {
      integer = false;
      ++m_pos;
      if (AtEnd() || !IsDigit(Peek())) {
        return Fail("invalid number: digits expected after '.'");
      }
      SkipDigits();
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      integer = false;
      ++m_pos;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
        ++m_pos;
      }
      if (AtEnd() || !IsDigit(Peek())) {
        return Fail("invalid number: digits expected in the exponent");
      }
      SkipDigits();
    }
    const char* first = m_text.data() + start;
    const char* last = m_text.data() + m_pos;
    if (integer) {
      // Whole numbers are read exactly: within 64 bits, signed or not.
      int64_t signedValue = 0;
      uint64_t unsignedValue = 0;
      // The unsigned try covers 9223372036854775808 up to 18446744073709551615. It accepts no
      // minus sign, so a number below the signed minimum fails both.
      if (std::from_chars(first, last, signedValue).ec != std::errc() &&
          std::from_chars(first, last, unsignedValue).ec != std::errc()) {
        return Fail("number out of range");
      }
      return true;
    }
    // Past the largest double is an error; below the smallest it reads as zero.
    if (!std::isfinite(std::strtod(std::string(first, last).c_str(), nullptr))) {
      return Fail("number out of range");
    }
    return true;
  }

  bool Hex4(uint32_t& value) {
    if (m_text.size() - m_pos < 4) {
      return Fail("truncated \\u escape");
    }
    value = 0;
    for (size_t i = 0; i < 4; ++i) {
      const char h = m_text[m_pos + i];
      const int digit = IsDigit(h)               ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : -1;
      if (digit < 0) {
        return Fail("invalid \\u escape");
      }
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    m_pos += 4;
    return true;
  }

  // Encodes as UTF-8: a lead byte holds the top bits, and each further byte holds six more. U+00E9
  // needs one extra byte: 0xC0 | 3 gives 0xC3, then 0x80 | 0x29 gives 0xA9.
  static void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      return;
    }
    const int extra = cp < 0x800 ? 1 : (cp < 0x10000 ? 2 : 3);
    static const uint8_t kLead[4] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[extra] | (cp >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6) {
      out += static_cast<char>(0x80 | ((cp >> shift) & 0x3F));
    }
  }

  /// A \u escape after its "\u": one code point, a surrogate pair written as two escapes.
  bool UnicodeEscape(std::string* out) {
    uint32_t cp = 0;
    if (!Hex4(cp)) {
      return false;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return Fail("unpaired surrogate in \\u escape");
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (m_text.substr(m_pos, 2) != "\\u") {
        return Fail("unpaired surrogate in \\u escape");
      }
      m_pos += 2;
      uint32_t low = 0;
      if (!Hex4(low)) {
        return false;
      }
      if (low < 0xDC00 || low > 0xDFFF) {
        return Fail("unpaired surrogate in \\u escape");
      }
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (out != nullptr) {
      AppendCodePoint(*out, cp);
    }
    return true;
  }

  /// A string from its opening quote; its decoded text goes to `out` when given (member names).
  bool String(std::string* out) {
    ++m_pos;
    while (true) {
      if (AtEnd()) {
        return Fail("unterminated string");
      }
      // Unsigned, because a byte from 0x80 up could be negative as a plain char and be mistaken
      // for a control character.
      const auto c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++m_pos;
        return true;
      }
      if (c < 0x20) {
        return Fail("control character in string");
      }
      if (c != '\\') {
        // Text outside escapes is checked one whole UTF-8 sequence at a time; a length of 0 means
        // invalid, and the position stays where that sequence would start.
        const size_t length = Utf8::SequenceLength(m_text, m_pos);
        if (length == 0) {
          return Fail("invalid UTF-8 in string");
        }
        if (out != nullptr) {
          out->append(m_text.substr(m_pos, length));
        }
        m_pos += length;
        continue;
      }
      ++m_pos;
      if (AtEnd()) {
        return Fail("unterminated escape");
      }
      // Steps past the escape letter before judging it, which is why a bad one is reported through
      // FailPastLastChar.
      const char e = m_text[m_pos++];
      static const std::string_view kEscaped = "\"\\/bfnrt";
      // Matches kEscaped index by index, so both must keep the same order: n is at index 5, and so
      // is the line feed.
      static const std::string_view kMeant = "\"\\/\b\f\n\r\t";
      if (e == 'u') {
        if (!UnicodeEscape(out)) {
          return false;
        }
      } else if (kEscaped.find(e) != std::string_view::npos) {
        if (out != nullptr) {
          *out += kMeant[kEscaped.find(e)];
        }
      } else {
        return FailPastLastChar(std::string("invalid escape '\\") + e + "'");
      }
    }
  }
};

}  // namespace

JsonParseError JsonSyntaxCheck::FindFault(std::string_view text) {
  return JsonSyntaxScanner(text).Run();
}

}  // namespace engine
