#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "helper_kit/save/NrbfTypes.h"

namespace helperkit {

/// The declared type of a class member or of an array's elements, as a stream states it: a binary
/// type plus its additional information (a primitive type, or a class name and library name).
struct NrbfTypeInfo {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  /// For Primitive and PrimitiveArray; None otherwise.
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  /// For SystemClass and Class: the full type name ("Assets.Scripts.Game.Settings").
  std::string className;
  /// For Class: the library (assembly) name the class belongs to.
  std::string libraryName;

  static NrbfTypeInfo Primitive(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
  static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, {}}; }
  static NrbfTypeInfo Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
  /// A class of the system library (mscorlib), such as a generic list.
  static NrbfTypeInfo SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), {}};
  }
  /// A class of another library.
  static NrbfTypeInfo Class(std::string name, std::string library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), std::move(library)};
  }
  static NrbfTypeInfo ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}}; }
  static NrbfTypeInfo StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}}; }
  static NrbfTypeInfo PrimitiveArray(NrbfPrimitiveType type) {
    return {NrbfBinaryType::PrimitiveArray, type, {}, {}};
  }

  /// Whether a SystemClass or Class name denotes an array type ("X[]", "X[,]"), not a class.
  static bool IsArrayTypeName(std::string_view name) {
    if (name.size() < 2 || name.back() != ']') {
      return false;
    }
    const std::size_t open = name.rfind('[');
    return open != std::string_view::npos &&
           name.substr(open + 1, name.size() - open - 2).find_first_not_of(',') == std::string_view::npos;
  }

  /// Short English description for messages: "Int32", "a string", "class Assets.Scripts.Game.Settings".
  std::string Describe() const {
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
        return std::string(NrbfPrimitiveTypeName(primitive));
      case NrbfBinaryType::String:
        return "a string";
      case NrbfBinaryType::Object:
        return "an object";
      case NrbfBinaryType::SystemClass:
      case NrbfBinaryType::Class:
        return "class " + className;
      case NrbfBinaryType::ObjectArray:
        return "an object array";
      case NrbfBinaryType::StringArray:
        return "a string array";
      case NrbfBinaryType::PrimitiveArray:
        return "an array of " + std::string(NrbfPrimitiveTypeName(primitive));
    }
    return "an unknown type";
  }

  friend bool operator==(const NrbfTypeInfo&, const NrbfTypeInfo&) = default;
};

}  // namespace helperkit
