#pragma once

#include <cstdint>
#include <string_view>

namespace helperkit {

/// Record kinds of an MS-NRBF stream (the first byte of every record).
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22
};

/// Primitive value types of the format. `None` (0) is no primitive; 4 is unused by the format.
enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18
};

/// How a member's or an array element's type is described (BinaryTypeEnumeration).
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7
};

/// Shape of an array (BinaryArrayTypeEnumeration). The *Offset forms carry lower bounds.
enum class NrbfArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5
};

/// The format's name of a record type ("ClassWithId"); "unknown" for values outside the enumeration.
std::string_view NrbfRecordTypeName(std::uint8_t type);
/// The .NET name of a primitive type ("Int32"); "unknown" for values outside the enumeration.
std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type);
/// Whether `type` may describe a value (member, array element or typed primitive): Boolean to UInt64,
/// not None, the unused 4, Null or String.
bool NrbfIsValuePrimitive(NrbfPrimitiveType type);
/// Bytes one value of `type` takes in a stream; 0 for the variable-length Char and Decimal and for
/// types that are no value primitive.
int NrbfPrimitiveSize(NrbfPrimitiveType type);

}  // namespace helperkit
