#include "engine/content/JsonParser.h"

#include <simdjson.h>

#include <memory>
#include <string_view>
#include <unordered_set>

#include "engine/content/JsonSyntaxCheck.h"

namespace engine {

namespace {

// Counted as values: 257 nested empty arrays read, 256 around a number do too, one more does not.
constexpr size_t kJsonReaderMaxDepth = 257;
// A thread keeps its reader's buffers (about ten bytes for each byte of text) for texts up to this
// size; a larger text is read by a reader of its own, freed after it.
constexpr size_t kJsonKeptReaderBytes = size_t{1} << 20;
constexpr size_t kJsonFewMembers = 16;

std::unique_ptr<simdjson::dom::parser> MakeJsonReader(size_t capacity) {
  auto reader = std::make_unique<simdjson::dom::parser>();
  // Sets the depth limit; a failed allocation is retried, and reported, by the first parse.
  [[maybe_unused]] const simdjson::error_code allocated = reader->allocate(capacity, kJsonReaderMaxDepth);
  return reader;
}

/// Copies the reader's document into our own nodes; false when an object names a member twice
/// (the reader keeps both, content must not).
bool JsonFromElement(const simdjson::dom::element& element, JsonValue& out) {
  switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
      const simdjson::dom::array items = element.get_array().value_unsafe();
      out = JsonValue::MakeArray();
      JsonValue::Array& copy = out.Items();
      copy.reserve(items.size());
      for (const simdjson::dom::element item : items) {
        // Read in place: a node (and all it holds) is never moved after it is filled.
        if (!JsonFromElement(item, copy.emplace_back())) {
          return false;
        }
      }
      return true;
    }
    case simdjson::dom::element_type::OBJECT: {
      const simdjson::dom::object members = element.get_object().value_unsafe();
      out = JsonValue::MakeObject();
      JsonValue::ObjectMembers& copy = out.Members();
      copy.reserve(members.size());
      // Authored objects are small; a large one is checked through a set, so that no text makes
      // finding a repeated name quadratic.
      std::unordered_set<std::string_view> names;
      const bool manyMembers = members.size() > kJsonFewMembers;
      for (const simdjson::dom::key_value_pair member : members) {
        if (manyMembers ? !names.insert(member.key).second : out.Find(member.key) != nullptr) {
          return false;
        }
        if (!JsonFromElement(member.value, copy.emplace_back(std::string(member.key), JsonValue()).second)) {
          return false;
        }
      }
      return true;
    }
    case simdjson::dom::element_type::INT64:
      out = JsonValue(element.get_int64().value_unsafe());
      return true;
    case simdjson::dom::element_type::UINT64:
      // Past the signed range: a number, no longer an exact integer.
      out = JsonValue(element.get_uint64().value_unsafe());
      return true;
    case simdjson::dom::element_type::DOUBLE:
      out = JsonValue(element.get_double().value_unsafe());
      return true;
    case simdjson::dom::element_type::STRING:
      out = JsonValue(element.get_string().value_unsafe());
      return true;
    case simdjson::dom::element_type::BOOL:
      out = JsonValue(element.get_bool().value_unsafe());
      return true;
    case simdjson::dom::element_type::NULL_VALUE:
      out = JsonValue();
      return true;
  }
  return false;
}

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError* error) {
  thread_local const std::unique_ptr<simdjson::dom::parser> t_reader = MakeJsonReader(4096);
  std::unique_ptr<simdjson::dom::parser> ownReader;
  simdjson::dom::parser* reader = t_reader.get();
  if (text.size() > kJsonKeptReaderBytes) {
    ownReader = MakeJsonReader(text.size());
    reader = ownReader.get();
  }
  // The reader copies the text into its own buffer, which has the padding its vector loads need.
  simdjson::dom::element root;
  const simdjson::error_code code = reader->parse(text.data(), text.size(), true).get(root);
  if (code == simdjson::SUCCESS) {
    JsonValue value;
    if (JsonFromElement(root, value)) {
      return value;
    }
  }
  JsonParseError fault = JsonSyntaxCheck::FindFault(text);
  if (fault.message.empty()) {
    // The two disagree (no known text does this): the reader's own reason, with no position.
    fault.message = code == simdjson::SUCCESS ? "a member named twice" : simdjson::error_message(code);
  }
  if (error != nullptr) {
    *error = std::move(fault);
  }
  return std::nullopt;
}

}  // namespace engine
