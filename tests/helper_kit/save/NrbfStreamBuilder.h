#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pftest {

/// Builds MS-NRBF byte streams by hand for reader tests: little-endian integers, length-prefixed
/// strings and the common records. Size() is the offset the next byte will have.
class NrbfStreamBuilder {
 public:
  NrbfStreamBuilder& U8(std::uint8_t value) {
    m_bytes.push_back(value);
    return *this;
  }
  NrbfStreamBuilder& Raw(std::initializer_list<std::uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  NrbfStreamBuilder& I32(std::int32_t value) { return Bits(static_cast<std::uint32_t>(value), 4); }
  NrbfStreamBuilder& I64(std::int64_t value) { return Bits(static_cast<std::uint64_t>(value), 8); }
  NrbfStreamBuilder& Str(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      U8(length != 0 ? byte | 0x80 : byte);
    } while (length != 0);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  /// SerializedStreamHeader with the given root id (17 bytes).
  NrbfStreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  NrbfStreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  /// The start of a ClassWithMembersAndTypes record with one member: up to and including the binary
  /// type byte; the caller adds the additional type information, the library id and the value.
  NrbfStreamBuilder& OneMemberClass(std::int32_t id, std::string_view name, std::string_view member,
                                    std::uint8_t binaryType) {
    return U8(5).I32(id).Str(name).I32(1).Str(member).U8(binaryType);
  }
  NrbfStreamBuilder& End() { return U8(11); }

  std::size_t Size() const { return m_bytes.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

 private:
  NrbfStreamBuilder& Bits(std::uint64_t bits, int size) {
    for (int i = 0; i < size; ++i) {
      m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return *this;
  }

  std::vector<std::uint8_t> m_bytes;
};

/// The bytes of a file, or nullopt when it cannot be read.
inline std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The folder of MS-NRBF streams written by .NET runtimes, kept outside the repository.
inline std::filesystem::path NrbfVectorsDir() {
  return std::filesystem::path(PF_SHARED_DIR) / "nrbf-vectors";
}

}  // namespace pftest
