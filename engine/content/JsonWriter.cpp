/*
 * Turns a JsonValue tree into text by appending to one string. WriteJson starts JsonWriteValue at
 * indent 0; that recurses through arrays and objects, hands strings and numbers to their own
 * writers, and asks JsonIsFlat whether an array stays on one line. Numbers that are not finite
 * come out as null and bytes that are not UTF-8 as U+FFFD, so those do not read back as they were.
 */
#include "engine/content/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

void JsonWriteString(std::string& out, const std::string& s) {
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char* kHex = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else if (static_cast<unsigned char>(c) < 0x80) {
          out += c;
        } else if (const size_t length = Utf8::SequenceLength(s, i); length > 0) {
          out.append(s, i, length);
          // The loop adds one more itself, so a 3-byte character advances i by 2 here.
          i += length - 1;
        } else {
          // JSON text is UTF-8 and the reader refuses anything else: a byte that is no UTF-8 is
          // written as U+FFFD, so whatever is written reads back.
          out += "\xEF\xBF\xBD";
        }
    }
  }
  out += '"';
}

void JsonWriteNumber(std::string& out, const JsonValue& v) {
  // Large enough for each form below: an int64_t takes at most 20 characters and a shortest double
  // 24.
  char buffer[40];
  std::to_chars_result r{};
  if (v.IsInteger()) {
    // Printed from the exact integer, since doubles skip whole numbers past 2^53: 9007199254740993
    // would come out as 9007199254740992.
    r = std::to_chars(buffer, buffer + sizeof(buffer), v.AsInteger());
  } else if (!std::isfinite(v.AsNumber())) {
    out += "null";  // JSON has no infinities; content never holds them
    return;
  } else if (v.IsSingle()) {
    r = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(v.AsNumber()));
  } else {
    r = std::to_chars(buffer, buffer + sizeof(buffer), v.AsNumber());
  }
  out.append(buffer, r.ptr);
}

bool JsonIsFlat(const JsonValue& v) {
  // Arrays of more than 16 items, or holding a string or a container, get a line per item when
  // pretty.
  if (!v.IsArray() || v.Items().size() > 16) {
    return false;
  }
  for (const JsonValue& item : v.Items()) {
    if (!item.IsNumber() && !item.IsBool() && !item.IsNull()) {
      return false;
    }
  }
  return true;
}

void JsonWriteValue(std::string& out, const JsonValue& v, bool pretty, int indent) {
  // Does nothing in compact form, so the calls below need not test pretty.
  auto newline = [&](int level) {
    if (pretty) {
      out += '\n';
      out.append(static_cast<size_t>(level) * 2, ' ');
    }
  };
  switch (v.GetKind()) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::Bool:
      out += v.AsBool() ? "true" : "false";
      break;
    case JsonValue::Kind::Number:
      JsonWriteNumber(out, v);
      break;
    case JsonValue::Kind::String:
      JsonWriteString(out, v.AsString());
      break;
    case JsonValue::Kind::Array: {
      const auto& items = v.Items();
      if (items.empty()) {
        out += "[]";
        break;
      }
      bool flat = JsonIsFlat(v);
      out += '[';
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
          // Gives [1, 2] when pretty and [1,2] when compact; in a pretty array that is not flat, a
          // line break follows the comma instead.
          out += flat && pretty ? ", " : ",";
        }
        if (!flat) {
          newline(indent + 1);
        }
        JsonWriteValue(out, items[i], pretty, indent + 1);
      }
      if (!flat) {
        newline(indent);
      }
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      const auto& members = v.Members();
      if (members.empty()) {
        out += "{}";
        break;
      }
      out += '{';
      for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) {
          out += ',';
        }
        newline(indent + 1);
        JsonWriteString(out, members[i].first);
        out += pretty ? ": " : ":";
        JsonWriteValue(out, members[i].second, pretty, indent + 1);
      }
      newline(indent);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string WriteJson(const JsonValue& value, bool pretty) {
  std::string out;
  JsonWriteValue(out, value, pretty, 0);
  if (pretty) {
    out += '\n';
  }
  return out;
}

}  // namespace engine
