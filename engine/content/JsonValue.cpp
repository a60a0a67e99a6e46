/*
 * Builds, reads, edits and compares JSON nodes. The kind tag decides which storage counts:
 * strings, arrays and objects live in the variant, booleans and numbers in plain members. Const
 * access to the wrong kind yields a shared empty value, whereas non-const access to items or
 * members turns the node into an empty container, which Push and Set build on.
 */
#include "engine/content/JsonValue.h"

#include <limits>

namespace engine {

namespace {

// The const accessors return references, so their empty results must outlive the call.
const std::string kJsonEmptyString;
const JsonValue::Array kJsonEmptyArray;
const JsonValue::ObjectMembers kJsonEmptyMembers;

}  // namespace

// Above the int64_t maximum only the double is kept, so 9223372036854775808 is not an integer
// node.
JsonValue::JsonValue(uint64_t v) : m_kind(Kind::Number), m_number(static_cast<double>(v)) {
  if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    m_integer = static_cast<int64_t>(v);
    m_isInteger = true;
  }
}

JsonValue JsonValue::MakeArray() {
  JsonValue v;
  v.m_kind = Kind::Array;
  v.m_value = Array{};
  return v;
}

JsonValue JsonValue::MakeObject() {
  JsonValue v;
  v.m_kind = Kind::Object;
  v.m_value = ObjectMembers{};
  return v;
}

const std::string& JsonValue::AsString() const {
  return m_kind == Kind::String ? std::get<std::string>(m_value) : kJsonEmptyString;
}

const JsonValue::Array& JsonValue::Items() const {
  return m_kind == Kind::Array ? std::get<Array>(m_value) : kJsonEmptyArray;
}

// On any other kind this discards the old value and resets the source line to 0.
JsonValue::Array& JsonValue::Items() {
  if (m_kind != Kind::Array) {
    *this = MakeArray();
  }
  return std::get<Array>(m_value);
}

const JsonValue::ObjectMembers& JsonValue::Members() const {
  return m_kind == Kind::Object ? std::get<ObjectMembers>(m_value) : kJsonEmptyMembers;
}

JsonValue::ObjectMembers& JsonValue::Members() {
  if (m_kind != Kind::Object) {
    *this = MakeObject();
  }
  return std::get<ObjectMembers>(m_value);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const Member& m : Members()) {
    if (m.first == key) {
      return &m.second;
    }
  }
  return nullptr;
}

JsonValue& JsonValue::Push(JsonValue value) {
  Array& items = Items();
  items.push_back(std::move(value));
  return items.back();
}

// Replacing keeps the member's position. The returned reference lasts until the member list next
// grows.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
  ObjectMembers& members = Members();
  for (Member& m : members) {
    if (m.first == key) {
      m.second = std::move(value);
      return m.second;
    }
  }
  members.emplace_back(std::string(key), std::move(value));
  return members.back().second;
}

size_t JsonValue::Size() const {
  if (m_kind == Kind::Array) {
    return Items().size();
  }
  if (m_kind == Kind::Object) {
    return Members().size();
  }
  return 0;
}

std::string_view JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

// Source lines and the single-precision flag are ignored, but member order counts.
bool JsonValue::operator==(const JsonValue& other) const {
  if (m_kind != other.m_kind) {
    return false;
  }
  switch (m_kind) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return m_bool == other.m_bool;
    case Kind::Number:
      // Neighbours such as 9007199254740992 and 9007199254740993 share one double, so integers are
      // compared exactly. A mixed pair such as 1 and 1.0 compares equal below.
      if (m_isInteger && other.m_isInteger) {
        return m_integer == other.m_integer;
      }
      return m_number == other.m_number;
    case Kind::String:
      return AsString() == other.AsString();
    case Kind::Array:
      return Items() == other.Items();
    case Kind::Object:
      return Members() == other.Members();
  }
  return false;
}

}  // namespace engine
