/*
 * Maps the numbers of MS-NRBF record kinds and primitive types to readable names, and tells
 * whether a primitive type may describe a value and how many bytes it takes. The functions share
 * no state and can be called in any order. A size of 0 does not tell an invalid type from a
 * variable-length one, so the writer asks NrbfIsValuePrimitive before it relies on
 * NrbfPrimitiveSize.
 */
#include "helper_kit/save/NrbfTypes.h"

namespace helperkit {

// Takes the raw byte rather than the enum, so a byte that matches no record kind can be passed as
// it is. The views point at string literals and stay valid for the whole run.
std::string_view NrbfRecordTypeName(std::uint8_t type) {
  switch (type) {
    case 0:
      return "SerializedStreamHeader";
    case 1:
      return "ClassWithId";
    case 2:
      return "SystemClassWithMembers";
    case 3:
      return "ClassWithMembers";
    case 4:
      return "SystemClassWithMembersAndTypes";
    case 5:
      return "ClassWithMembersAndTypes";
    case 6:
      return "BinaryObjectString";
    case 7:
      return "BinaryArray";
    case 8:
      return "MemberPrimitiveTyped";
    case 9:
      return "MemberReference";
    case 10:
      return "ObjectNull";
    case 11:
      return "MessageEnd";
    case 12:
      return "BinaryLibrary";
    case 13:
      return "ObjectNullMultiple256";
    case 14:
      return "ObjectNullMultiple";
    case 15:
      return "ArraySinglePrimitive";
    case 16:
      return "ArraySingleObject";
    case 17:
      return "ArraySingleString";
    case 21:
      return "MethodCall";
    case 22:
      return "MethodReturn";
    default:
      return "unknown";
  }
}

std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
      return "Boolean";
    case NrbfPrimitiveType::Byte:
      return "Byte";
    case NrbfPrimitiveType::Char:
      return "Char";
    case NrbfPrimitiveType::Decimal:
      return "Decimal";
    case NrbfPrimitiveType::Double:
      return "Double";
    case NrbfPrimitiveType::Int16:
      return "Int16";
    case NrbfPrimitiveType::Int32:
      return "Int32";
    case NrbfPrimitiveType::Int64:
      return "Int64";
    case NrbfPrimitiveType::SByte:
      return "SByte";
    case NrbfPrimitiveType::Single:
      return "Single";
    case NrbfPrimitiveType::TimeSpan:
      return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
      return "DateTime";
    case NrbfPrimitiveType::UInt16:
      return "UInt16";
    case NrbfPrimitiveType::UInt32:
      return "UInt32";
    case NrbfPrimitiveType::UInt64:
      return "UInt64";
    case NrbfPrimitiveType::Null:
      return "Null";
    case NrbfPrimitiveType::String:
      return "String";
    // None and the unused 4 land here too.
    default:
      return "unknown";
  }
}

bool NrbfIsValuePrimitive(NrbfPrimitiveType type) {
  const auto value = static_cast<std::uint8_t>(type);
  // Works on the enum's numbers: Boolean is 1 and UInt64 is 16, so Null (17) and String (18) fall
  // outside. Renumbering the enumerators would break this range.
  return value >= 1 && value <= 16 && value != 4;
}

int NrbfPrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
      return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    // Char and Decimal end here beside the invalid types, so a caller must encode those two before
    // using the size.
    default:
      return 0;
  }
}

}  // namespace helperkit
