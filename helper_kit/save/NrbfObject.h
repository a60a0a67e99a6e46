#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helper_kit/save/NrbfError.h"
#include "helper_kit/save/NrbfMember.h"
#include "helper_kit/save/NrbfTypeInfo.h"
#include "helper_kit/save/NrbfValue.h"

namespace helperkit {

enum class NrbfObjectKind : std::uint8_t { Class, String, Array };

/// One object of a graph: a class instance (class and library name, members in order), a string, or
/// an array (element type, shape and elements). Objects refer to each other through NrbfValue
/// references by index into their NrbfGraph.
class NrbfObject {
 public:
  /// A class instance with no members yet. An empty `libraryName` makes it a class of the system
  /// library (written as a system-class record).
  static NrbfObject MakeClass(std::string className, std::string libraryName);
  static NrbfObject MakeString(std::string text);
  /// A single-dimension, zero-based array.
  static NrbfObject MakeArray(NrbfTypeInfo elementType, std::vector<NrbfValue> elements);
  /// Any array: `lengths` has one entry per dimension, `lowerBounds` is empty or has as many; the
  /// elements are stored in row-major order.
  static NrbfObject MakeArray(NrbfTypeInfo elementType, NrbfArrayShape shape,
                              std::vector<std::int32_t> lengths, std::vector<std::int32_t> lowerBounds,
                              std::vector<NrbfValue> elements);

  NrbfObjectKind Kind() const { return m_kind; }
  bool IsClass() const { return m_kind == NrbfObjectKind::Class; }
  bool IsString() const { return m_kind == NrbfObjectKind::String; }
  bool IsArray() const { return m_kind == NrbfObjectKind::Array; }
  /// "a string", "an array", "class X": for messages.
  std::string Describe() const;
  /// Whether a slot declared as `type` may refer to this object: a String to a string, a PrimitiveArray
  /// to an array of that primitive, a class name to a class (or to an array for an array type name),
  /// Object to anything.
  bool Fits(const NrbfTypeInfo& type) const;

  // Class instances.
  const std::string& ClassName() const { return m_className; }
  /// The library name; empty for system classes.
  const std::string& LibraryName() const { return m_libraryName; }
  bool IsSystemClass() const { return m_libraryName.empty(); }
  /// A value type (a struct) is written inline, as a nested record, wherever it is referenced.
  bool IsValueType() const { return m_valueType; }
  void SetValueType(bool valueType) { m_valueType = valueType; }
  /// Appends a member and returns this object for chaining.
  NrbfObject& AddMember(std::string name, NrbfTypeInfo type, NrbfValue value);
  const std::vector<NrbfMember>& Members() const { return m_members; }
  std::vector<NrbfMember>& Members() { return m_members; }
  /// The first member of that name, or nullptr.
  const NrbfMember* FindMember(std::string_view name) const;

  // Strings.
  const std::string& Text() const { return m_text; }

  // Arrays.
  const NrbfTypeInfo& ElementType() const { return m_elementType; }
  NrbfArrayShape Shape() const { return m_shape; }
  const std::vector<std::int32_t>& Lengths() const { return m_lengths; }
  const std::vector<std::int32_t>& LowerBounds() const { return m_lowerBounds; }
  const std::vector<NrbfValue>& Elements() const { return m_elements; }
  std::vector<NrbfValue>& Elements() { return m_elements; }
  /// Whether it is a single-dimension array starting at 0 (what ArraySingle* records hold).
  bool IsSimpleArray() const;

  // Origin.
  /// The object id the stream gave it; 0 for objects built in memory.
  std::int32_t StreamId() const { return m_streamId; }
  /// Offset of its record in the stream; NrbfError::kNoOffset for objects built in memory.
  std::size_t StreamOffset() const { return m_streamOffset; }
  void SetOrigin(std::int32_t streamId, std::size_t streamOffset) {
    m_streamId = streamId;
    m_streamOffset = streamOffset;
  }

 private:
  NrbfObjectKind m_kind = NrbfObjectKind::Class;
  bool m_valueType = false;
  NrbfArrayShape m_shape = NrbfArrayShape::Single;
  std::int32_t m_streamId = 0;
  std::size_t m_streamOffset = NrbfError::kNoOffset;
  std::string m_className;
  std::string m_libraryName;
  std::vector<NrbfMember> m_members;
  std::string m_text;
  NrbfTypeInfo m_elementType;
  std::vector<std::int32_t> m_lengths;
  std::vector<std::int32_t> m_lowerBounds;
  std::vector<NrbfValue> m_elements;
};

}  // namespace helperkit
