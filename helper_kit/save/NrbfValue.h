#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "helper_kit/save/NrbfTypes.h"

namespace helperkit {

/// One slot of an object graph: a class member's value or an array element. It is null, a primitive
/// value (with its primitive type), or a reference to an object of the graph by index. Strings are
/// objects in the format (they have identities and may be shared), so a string member is a reference
/// to a string object.
class NrbfValue {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  /// Null.
  NrbfValue() = default;

  static NrbfValue Null() { return {}; }
  static NrbfValue Boolean(bool value) { return FromBits(NrbfPrimitiveType::Boolean, value ? 1 : 0); }
  static NrbfValue Byte(std::uint8_t value) { return FromBits(NrbfPrimitiveType::Byte, value); }
  static NrbfValue SByte(std::int8_t value) { return FromSigned(NrbfPrimitiveType::SByte, value); }
  /// One UTF-16 code unit, as .NET's char.
  static NrbfValue Char(char16_t value) { return FromBits(NrbfPrimitiveType::Char, value); }
  static NrbfValue Int16(std::int16_t value) { return FromSigned(NrbfPrimitiveType::Int16, value); }
  static NrbfValue UInt16(std::uint16_t value) { return FromBits(NrbfPrimitiveType::UInt16, value); }
  static NrbfValue Int32(std::int32_t value) { return FromSigned(NrbfPrimitiveType::Int32, value); }
  static NrbfValue UInt32(std::uint32_t value) { return FromBits(NrbfPrimitiveType::UInt32, value); }
  static NrbfValue Int64(std::int64_t value) { return FromSigned(NrbfPrimitiveType::Int64, value); }
  static NrbfValue UInt64(std::uint64_t value) { return FromBits(NrbfPrimitiveType::UInt64, value); }
  static NrbfValue Single(float value);
  static NrbfValue Double(double value);
  /// A time span in 100 ns ticks.
  static NrbfValue TimeSpan(std::int64_t ticks) { return FromSigned(NrbfPrimitiveType::TimeSpan, ticks); }
  /// A date in .NET's binary form (ticks in bits 0-61, kind in bits 62-63).
  static NrbfValue DateTime(std::int64_t binary) { return FromSigned(NrbfPrimitiveType::DateTime, binary); }
  /// A decimal number as the format carries it: invariant text such as "-12.50".
  static NrbfValue Decimal(std::string text);
  /// A reference to the object at `objectIndex` in the graph that holds this value.
  static NrbfValue Reference(std::size_t objectIndex);
  /// A primitive of any value type from its stored bits (see RawBits).
  static NrbfValue FromBits(NrbfPrimitiveType type, std::uint64_t bits);

  Kind GetKind() const { return m_kind; }
  bool IsNull() const { return m_kind == Kind::Null; }
  bool IsReference() const { return m_kind == Kind::Reference; }
  bool IsPrimitive() const { return m_kind == Kind::Primitive; }
  /// The primitive type; None unless IsPrimitive().
  NrbfPrimitiveType PrimitiveType() const { return m_type; }
  bool Is(NrbfPrimitiveType type) const { return IsPrimitive() && m_type == type; }

  /// The value when it is a primitive of exactly that type; nullopt otherwise (no conversions).
  std::optional<bool> AsBoolean() const;
  std::optional<std::int32_t> AsInt32() const;
  std::optional<std::int64_t> AsInt64() const;
  std::optional<float> AsSingle() const;
  std::optional<double> AsDouble() const;
  /// The binary form of a DateTime value.
  std::optional<std::int64_t> AsDateTime() const;

  /// The object index of a reference; only meaningful when IsReference().
  std::size_t ReferenceIndex() const { return static_cast<std::size_t>(m_bits); }
  /// The stored bits of a primitive: integers zero- or sign-extended to 64 bits, Single and Double as
  /// their IEEE bit patterns, Char as the code unit, Boolean as 0 or 1. 0 for Decimal.
  std::uint64_t RawBits() const { return m_bits; }
  /// The text of a Decimal; empty for other values.
  const std::string& DecimalText() const { return m_text; }

  /// Same kind, type, bits and text (floats compare by bit pattern).
  friend bool operator==(const NrbfValue&, const NrbfValue&) = default;

 private:
  static NrbfValue FromSigned(NrbfPrimitiveType type, std::int64_t value) {
    return FromBits(type, static_cast<std::uint64_t>(value));
  }

  Kind m_kind = Kind::Null;
  NrbfPrimitiveType m_type = NrbfPrimitiveType::None;
  std::uint64_t m_bits = 0;
  std::string m_text;
};

}  // namespace helperkit
