/*
 * Implements one type that stands for three kinds of graph object. Each factory sets the kind and
 * the fields belonging to it and leaves the others at their defaults; the accessors do not check
 * the kind, so callers test it first. NrbfReader uses Fits to compare a reference's target with
 * the slot's declared type, and NrbfListCodec relies on FindMember and IsSimpleArray to recognise
 * a list.
 */
#include "helper_kit/save/NrbfObject.h"

#include <utility>

namespace helperkit {

NrbfObject NrbfObject::MakeClass(std::string className, std::string libraryName) {
  NrbfObject object;
  object.m_kind = NrbfObjectKind::Class;
  object.m_className = std::move(className);
  object.m_libraryName = std::move(libraryName);
  return object;
}

NrbfObject NrbfObject::MakeString(std::string text) {
  NrbfObject object;
  object.m_kind = NrbfObjectKind::String;
  object.m_text = std::move(text);
  return object;
}

NrbfObject NrbfObject::MakeArray(NrbfTypeInfo elementType, std::vector<NrbfValue> elements) {
  // Measured before the elements are moved into the call below, since a moved-from vector no
  // longer tells its length.
  const auto length = static_cast<std::int32_t>(elements.size());
  return MakeArray(std::move(elementType), NrbfArrayShape::Single, {length}, {}, std::move(elements));
}

NrbfObject NrbfObject::MakeArray(NrbfTypeInfo elementType, NrbfArrayShape shape,
                                 std::vector<std::int32_t> lengths, std::vector<std::int32_t> lowerBounds,
                                 std::vector<NrbfValue> elements) {
  NrbfObject object;
  object.m_kind = NrbfObjectKind::Array;
  object.m_elementType = std::move(elementType);
  object.m_shape = shape;
  object.m_lengths = std::move(lengths);
  object.m_lowerBounds = std::move(lowerBounds);
  object.m_elements = std::move(elements);
  return object;
}

std::string NrbfObject::Describe() const {
  switch (m_kind) {
    case NrbfObjectKind::Class:
      return "class " + m_className;
    case NrbfObjectKind::String:
      return "a string";
    case NrbfObjectKind::Array:
      return "an array of " + m_elementType.Describe();
  }
  return "an unknown object";
}

bool NrbfObject::Fits(const NrbfTypeInfo& type) const {
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
      // A slot of primitive type holds the value itself, so no object can stand there.
      return false;
    case NrbfBinaryType::String:
      return IsString();
    case NrbfBinaryType::Object:
      return true;
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class:
      // The declared class may be a base of the object's class, so only the kind is checked here;
      // readers of particular records check the class names they expect.
      return NrbfTypeInfo::IsArrayTypeName(type.className) ? IsArray() : IsClass();
    case NrbfBinaryType::ObjectArray:
      // The element type must be Object itself: an array of strings does not fit a slot declared
      // as an object array.
      return IsArray() && m_elementType.binaryType == NrbfBinaryType::Object;
    case NrbfBinaryType::StringArray:
      return IsArray() && m_elementType.binaryType == NrbfBinaryType::String;
    case NrbfBinaryType::PrimitiveArray:
      return IsArray() && m_elementType.binaryType == NrbfBinaryType::Primitive &&
             m_elementType.primitive == type.primitive;
  }
  return false;
}

NrbfObject& NrbfObject::AddMember(std::string name, NrbfTypeInfo type, NrbfValue value) {
  // Names are not checked for duplicates; FindMember returns the earliest. Appending may move the
  // members, so pointers from FindMember do not survive it.
  m_members.push_back(NrbfMember{std::move(name), std::move(type), std::move(value), NrbfError::kNoOffset});
  return *this;
}

const NrbfMember* NrbfObject::FindMember(std::string_view name) const {
  for (const NrbfMember& member : m_members) {
    if (member.name == name) {
      return &member;
    }
  }
  return nullptr;
}

// One dimension is not enough: the shape counts too, so a jagged array fails. An offset array
// passes when its lower bound is 0.
bool NrbfObject::IsSimpleArray() const {
  if (!IsArray() || m_lengths.size() != 1) {
    return false;
  }
  for (std::int32_t bound : m_lowerBounds) {
    if (bound != 0) {
      return false;
    }
  }
  return m_shape == NrbfArrayShape::Single || m_shape == NrbfArrayShape::SingleOffset;
}

}  // namespace helperkit
