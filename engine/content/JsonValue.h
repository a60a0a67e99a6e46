#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A parsed JSON document node. Objects keep their members in file order (content is authored by
/// people and written back for round trips). Numbers keep an exact 64-bit integer alongside the
/// double when the text was an integer.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using ObjectMembers = std::vector<Member>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}                                // NOLINT
  JsonValue(bool b) : m_kind(Kind::Bool), m_bool(b) {}        // NOLINT
  JsonValue(double d) : m_kind(Kind::Number), m_number(d) {}  // NOLINT
  /// A single-precision number: written back in its shortest float form ("0.1", not 0.1000000015).
  JsonValue(float f) : m_kind(Kind::Number), m_number(f), m_single(true) {}  // NOLINT
  JsonValue(int v) : JsonValue(static_cast<int64_t>(v)) {}                   // NOLINT
  JsonValue(unsigned v) : JsonValue(static_cast<int64_t>(v)) {}              // NOLINT
  JsonValue(int64_t v)                                                       // NOLINT
      : m_kind(Kind::Number), m_number(static_cast<double>(v)), m_integer(v), m_isInteger(true) {}
  JsonValue(uint64_t v);                                                            // NOLINT
  JsonValue(const char* s) : m_kind(Kind::String), m_value(std::string(s)) {}       // NOLINT
  JsonValue(std::string s) : m_kind(Kind::String), m_value(std::move(s)) {}         // NOLINT
  JsonValue(std::string_view s) : m_kind(Kind::String), m_value(std::string(s)) {}  // NOLINT

  static JsonValue MakeArray();
  static JsonValue MakeObject();

  Kind GetKind() const { return m_kind; }
  bool IsNull() const { return m_kind == Kind::Null; }
  bool IsBool() const { return m_kind == Kind::Bool; }
  bool IsNumber() const { return m_kind == Kind::Number; }
  bool IsString() const { return m_kind == Kind::String; }
  bool IsArray() const { return m_kind == Kind::Array; }
  bool IsObject() const { return m_kind == Kind::Object; }
  /// A number whose text (or value) is a whole number that fits in 64 bits.
  bool IsInteger() const { return m_kind == Kind::Number && m_isInteger; }
  /// A number made from a float (written back in float precision).
  bool IsSingle() const { return m_single; }

  bool AsBool() const { return m_bool; }
  double AsNumber() const { return m_number; }
  /// The exact integer of an integer number (see IsInteger); otherwise the truncated double.
  int64_t AsInteger() const { return m_isInteger ? m_integer : static_cast<int64_t>(m_number); }
  /// The text of a string; empty for other kinds.
  const std::string& AsString() const;

  /// Items of an array (empty for other kinds).
  const Array& Items() const;
  Array& Items();
  /// Members of an object in order (empty for other kinds).
  const ObjectMembers& Members() const;
  ObjectMembers& Members();

  /// The first member called `key` of an object, or nullptr.
  const JsonValue* Find(std::string_view key) const;
  /// Appends to an array (turning a null into an array first).
  JsonValue& Push(JsonValue value);
  /// Sets or appends a member of an object (turning a null into an object first).
  JsonValue& Set(std::string_view key, JsonValue value);

  size_t Size() const;

  /// Name of a kind for messages: "null", "a boolean", "a number", ...
  static std::string_view KindName(Kind kind);

  bool operator==(const JsonValue& other) const;

 private:
  Kind m_kind = Kind::Null;
  bool m_bool = false;
  double m_number = 0;
  int64_t m_integer = 0;
  bool m_single = false;
  bool m_isInteger = false;
  std::variant<std::monostate, std::string, Array, ObjectMembers> m_value;
};

}  // namespace engine
