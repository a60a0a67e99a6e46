/*
 * Builds and reads graph slots whose payload sits in one 64-bit field, tagged with a kind and a
 * primitive type. The factories for primitives go through FromBits, and the typed readers check
 * the tag before they turn the bits back. Decimal is the exception and keeps its payload as text.
 */
#include "helper_kit/save/NrbfValue.h"

#include <bit>
#include <utility>

namespace helperkit {

NrbfValue NrbfValue::Single(float value) {
  return FromBits(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

NrbfValue NrbfValue::Double(double value) {
  return FromBits(NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}

NrbfValue NrbfValue::Decimal(std::string text) {
  // With the bits fixed at 0, two decimals compare by their text alone, so "1.0" and "1.00"
  // differ.
  NrbfValue value = FromBits(NrbfPrimitiveType::Decimal, 0);
  value.m_text = std::move(text);
  return value;
}

NrbfValue NrbfValue::Reference(std::size_t objectIndex) {
  NrbfValue value;
  value.m_kind = Kind::Reference;
  // The index shares m_bits with primitives, while m_type stays None, so Is() is false for a
  // reference.
  value.m_bits = objectIndex;
  return value;
}

NrbfValue NrbfValue::FromBits(NrbfPrimitiveType type, std::uint64_t bits) {
  NrbfValue value;
  value.m_kind = Kind::Primitive;
  value.m_type = type;
  value.m_bits = bits;
  return value;
}

std::optional<bool> NrbfValue::AsBoolean() const {
  if (!Is(NrbfPrimitiveType::Boolean)) {
    return std::nullopt;
  }
  return m_bits != 0;
}

std::optional<std::int32_t> NrbfValue::AsInt32() const {
  if (!Is(NrbfPrimitiveType::Int32)) {
    return std::nullopt;
  }
  // Narrowing undoes the sign extension: -1 is stored as 64 one bits and comes back as -1.
  return static_cast<std::int32_t>(m_bits);
}

std::optional<std::int64_t> NrbfValue::AsInt64() const {
  if (!Is(NrbfPrimitiveType::Int64)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(m_bits);
}

std::optional<float> NrbfValue::AsSingle() const {
  if (!Is(NrbfPrimitiveType::Single)) {
    return std::nullopt;
  }
  // bit_cast needs equal sizes, so the upper half is dropped first.
  return std::bit_cast<float>(static_cast<std::uint32_t>(m_bits));
}

std::optional<double> NrbfValue::AsDouble() const {
  if (!Is(NrbfPrimitiveType::Double)) {
    return std::nullopt;
  }
  return std::bit_cast<double>(m_bits);
}

std::optional<std::int64_t> NrbfValue::AsDateTime() const {
  if (!Is(NrbfPrimitiveType::DateTime)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(m_bits);
}

}  // namespace helperkit
