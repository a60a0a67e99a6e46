/*
 * Parses an MS-NRBF byte stream into a graph with a single-use recursive parser. Records are read
 * once from front to back: ReadTopLevel and ReadItem hand object records to ReadObjectRecord,
 * whose class and array readers call ReadItem for each value. References by id may point forward,
 * so they are stored as placeholders and noted in m_slots. After the message end they are
 * resolved, the root is looked up, and each noted reference is checked against its declared type,
 * in that order. Methods return false once an error is recorded, and the first error is the one
 * reported.
 */
#include "helper_kit/save/NrbfReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace helperkit {

namespace {

// Highest tick count accepted for a DateTime. The mask below keeps the low 62 bits for that
// comparison, because the top two bits of the stored value hold the kind and not ticks.
constexpr std::uint64_t kNrbfReaderMaxTicks = 3'155'378'975'999'999'999ULL;
constexpr std::uint64_t kNrbfReaderTicksMask = (std::uint64_t{1} << 62) - 1;
// The rank is checked against this before the vectors of lengths and lower bounds are sized by it.
constexpr std::int32_t kNrbfReaderMaxRank = 32;
// Placeholder index of a reference whose object has not been seen yet.
constexpr std::size_t kNrbfReaderPending = static_cast<std::size_t>(-1);

// The metadata of a class record, shared by every ClassWithId record that names it.
struct NrbfReaderLayout {
  std::string className;
  std::string libraryName;
  std::vector<std::string> memberNames;
  std::vector<NrbfTypeInfo> memberTypes;  // empty when the record carried no types
  // When false, ReadClass declares each member as Object, so primitive members have to arrive as
  // MemberPrimitiveTyped records.
  bool typed = false;
};

// A reference value somewhere in the graph, kept to resolve it (MemberReference) and to check that
// its target fits the slot's declared type.
struct NrbfReaderSlot {
  // Index of the owning object in the graph. Indices are kept instead of pointers because adding
  // objects can move the earlier ones.
  std::size_t object = 0;
  // Position among the owner's members when `member` is true, else among its elements.
  std::size_t slot = 0;
  bool member = false;
  // Marks a value that still holds the placeholder index. ResolveReferences replaces the value but
  // leaves this flag set.
  bool pending = false;
  std::int32_t id = 0;
  std::size_t offset = 0;
};

// What one value position of the stream held.
struct NrbfReaderItem {
  NrbfValue value;
  // Stays 0 for a null member, whose default value already is null; in arrays it tells ReadArray
  // how many slots to fill.
  std::int64_t nulls = 0;  // a null or a run of nulls
  bool pending = false;    // a MemberReference to `id`
  bool reference = false;  // a reference (pending or to an object defined in place)
  std::int32_t id = 0;
  // Start of the value's own record, past any library records before it.
  std::size_t offset = 0;
};

// Runs once per instance, because Run moves the graph out. The limits are held by reference and
// must outlive the parser.
class NrbfReaderParser {
 public:
  NrbfReaderParser(std::span<const std::uint8_t> bytes, const NrbfReadLimits& limits)
      : m_bytes(bytes), m_limits(limits) {}

  NrbfResult<NrbfGraph> Run() {
    if (m_bytes.size() > m_limits.maxStreamBytes) {
      Fail(0, "stream of " + std::to_string(m_bytes.size()) + " bytes exceeds the limit of " +
                  std::to_string(m_limits.maxStreamBytes) + " bytes");
      return Result();
    }
    std::int32_t rootId = 0;
    // The order matters and a failed stage stops the chain: objects must all be known before
    // references to them are resolved.
    if (!ReadHeader(rootId) || !ReadTopLevel() || !ResolveReferences()) {
      return Result();
    }
    // Looked up after the whole message is read, since the root's record may stand anywhere among
    // the objects.
    const auto root = m_ids.find(rootId);
    if (root == m_ids.end()) {
      // Offset 1 is where the header stores the root id, right after its record type byte.
      Fail(1, "root object " + std::to_string(rootId) + " is not defined");
      return Result();
    }
    m_graph.SetRoot(root->second);
    // Needs resolved references: a slot still holding the placeholder index would make At() read
    // outside the graph.
    if (!CheckSlots()) {
      return Result();
    }
    // m_pos now stands just after the message end byte, so the rest of the input is what followed
    // the message.
    m_graph.SetTrailingBytes(m_bytes.size() - m_pos);
    return Result();
  }

 private:
  NrbfResult<NrbfGraph> Result() {
    if (m_error) {
      return NrbfResult<NrbfGraph>::Failure(*m_error);
    }
    return NrbfResult<NrbfGraph>::Success(std::move(m_graph));
  }

  // Keeps the first error, which lies nearest the cause, and returns false so that callers can
  // write `return Fail(...)`.
  bool Fail(std::size_t offset, std::string message) {
    if (!m_error) {
      m_error = NrbfError{std::move(message), offset};
    }
    return false;
  }

  // Cannot wrap, because m_pos moves forward just after a check that the bytes are there.
  std::size_t Remaining() const { return m_bytes.size() - m_pos; }

  bool Need(std::size_t count, const char* what) {
    // Compared with what remains rather than as m_pos + count, which could overflow for a huge
    // count.
    if (count > Remaining()) {
      return Fail(m_pos, std::string("unexpected end of stream reading ") + what);
    }
    return true;
  }

  // Assembles 1 to 8 bytes, lowest first: 2A 01 00 00 gives 0x12A, or 298. When too few bytes
  // remain, the position stays where it was.
  bool ReadBits(int size, std::uint64_t& out, const char* what) {
    if (!Need(static_cast<std::size_t>(size), what)) {
      return false;
    }
    out = 0;
    for (int i = 0; i < size; ++i) {
      // Widened before the shift; as an int, a byte could not be shifted by 32 bits or more.
      out |= static_cast<std::uint64_t>(m_bytes[m_pos + static_cast<std::size_t>(i)]) << (8 * i);
    }
    m_pos += static_cast<std::size_t>(size);
    return true;
  }

  bool ReadU8(std::uint8_t& out, const char* what) {
    std::uint64_t bits = 0;
    if (!ReadBits(1, bits, what)) {
      return false;
    }
    out = static_cast<std::uint8_t>(bits);
    return true;
  }

  bool ReadI32(std::int32_t& out, const char* what) {
    std::uint64_t bits = 0;
    if (!ReadBits(4, bits, what)) {
      return false;
    }
    // Passing through the unsigned type keeps the bit pattern, so FF FF FF FF becomes -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then UTF-8 bytes.
  bool ReadString(std::string& out, const char* what) {
    const std::size_t start = m_pos;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t byte = 0;
      if (!ReadU8(byte, what)) {
        return false;
      }
      // The lowest seven bits come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) {
        break;
      }
      // A fifth byte that still announces another one is refused, so the shift stays at 28 or
      // less.
      if (i == 4) {
        return Fail(start, std::string("invalid length of ") + what);
      }
    }
    // Five groups can carry 35 bits, more than a .NET Int32 length holds, so the value needs its
    // own limit.
    if (length > 0x7FFFFFFFULL) {
      return Fail(start, std::string("invalid length of ") + what);
    }
    // Checked before the copy, so a false length allocates nothing.
    if (length > Remaining()) {
      return Fail(start, std::string(what) + " of " + std::to_string(length) +
                             " bytes runs past the end of the stream");
    }
    out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
    m_pos += static_cast<std::size_t>(length);
    return true;
  }

  // One byte of an enumeration; `valid` tells the values the format allows.
  template <typename Valid>
  bool ReadCode(std::uint8_t& out, const char* what, const char* invalid, Valid valid) {
    // Taken before the read so that an invalid value is reported at its own byte, not at the one
    // after it.
    const std::size_t at = m_pos;
    if (!ReadU8(out, what)) {
      return false;
    }
    if (!valid(out)) {
      return Fail(at, std::string(invalid) + " " + std::to_string(out));
    }
    return true;
  }

  bool ReadPrimitiveType(NrbfPrimitiveType& out) {
    std::uint8_t byte = 0;
    const bool ok = ReadCode(byte, "a primitive type", "invalid primitive type", [](std::uint8_t value) {
      return NrbfIsValuePrimitive(static_cast<NrbfPrimitiveType>(value));
    });
    // Set even when the code was refused, so callers have to go by the returned flag.
    out = static_cast<NrbfPrimitiveType>(byte);
    return ok;
  }

  // One UTF-16 code unit written as UTF-8 (one to three bytes).
  bool ReadChar(NrbfValue& out) {
    // Decodes by the lead byte: E2 82 AC has two continuation bytes and gives 0x2, then 0x82, then
    // 0x20AC. At most 16 bits result, so the value fits a char16_t; halves of surrogate pairs pass
    // as single units.
    const std::size_t at = m_pos;
    std::uint8_t lead = 0;
    if (!ReadU8(lead, "a Char value")) {
      return false;
    }
    int extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      code = lead & 0x0F;
    } else {
      return Fail(at, "invalid Char encoding");
    }
    for (int i = 0; i < extra; ++i) {
      std::uint8_t next = 0;
      if (!ReadU8(next, "a Char value")) {
        return false;
      }
      if ((next & 0xC0) != 0x80) {
        return Fail(at, "invalid Char encoding");
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Refuses three-byte forms of values that fit two bytes, such as E0 80 80. The two-byte form
    // needs no such test, because its lead range already excludes them.
    if (extra == 2 && code < 0x800) {
      return Fail(at, "invalid Char encoding");
    }
    out = NrbfValue::Char(static_cast<char16_t>(code));
    return true;
  }

  // .NET writes decimals as invariant text: an optional minus, digits, optionally a point and digits.
  static bool IsDecimalText(const std::string& text) {
    // Starts past a leading minus. "-1.50" passes; an empty text, "+1", ".5" and "1." fail, since
    // digits are required on both sides of a point.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const auto digits = [&text, &i] {
      const std::size_t begin = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
      }
      return i > begin;
    };
    if (!digits()) {
      return false;
    }
    if (i < text.size() && text[i] == '.') {
      ++i;
      if (!digits()) {
        return false;
      }
    }
    return i == text.size();
  }

  bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out) {
    const std::size_t at = m_pos;
    // Char and Decimal vary in length and are read by their own rules; the remaining types are
    // read as a fixed number of bytes.
    switch (type) {
      case NrbfPrimitiveType::Char:
        return ReadChar(out);
      case NrbfPrimitiveType::Decimal: {
        std::string text;
        if (!ReadString(text, "a Decimal value")) {
          return false;
        }
        if (!IsDecimalText(text)) {
          return Fail(at, "invalid Decimal value");
        }
        out = NrbfValue::Decimal(std::move(text));
        return true;
      }
      default:
        break;
    }
    const int size = NrbfPrimitiveSize(type);
    if (size == 0) {
      return Fail(at, "invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
    std::uint64_t bits = 0;
    if (!ReadBits(size, bits, "a primitive value")) {
      return false;
    }
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        // Other byte values are refused rather than taken as true, which would lose the byte the
        // stream held.
        if (bits > 1) {
          return Fail(at, "invalid Boolean value " + std::to_string(bits));
        }
        break;
      case NrbfPrimitiveType::SByte:
        // Signed types are widened with their sign: the byte FE becomes the 64-bit pattern of -2,
        // not 254. Types without a case here keep the zero-extended bits.
        bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(bits)));
        break;
      case NrbfPrimitiveType::Int16:
        bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(bits)));
        break;
      case NrbfPrimitiveType::Int32:
        bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(bits)));
        break;
      case NrbfPrimitiveType::DateTime:
        // Without the mask, a kind stored in the top two bits would make a valid date look out of
        // range.
        if ((bits & kNrbfReaderTicksMask) > kNrbfReaderMaxTicks) {
          return Fail(at, "DateTime ticks out of range");
        }
        break;
      default:
        break;
    }
    out = NrbfValue::FromBits(type, bits);
    return true;
  }

  // Reads 17 bytes: the record type and four Int32 values. The header id is read to move past it
  // and is not checked.
  bool ReadHeader(std::int32_t& rootId) {
    std::uint8_t type = 0;
    if (!ReadU8(type, "the stream header")) {
      return false;
    }
    if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      return Fail(0, "not an MS-NRBF stream: it starts with record type " + std::to_string(type));
    }
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadI32(rootId, "the stream header") || !ReadI32(headerId, "the stream header")) {
      return false;
    }
    // Remembered so that a wrong version is reported at the major number, offset 9.
    const std::size_t versionAt = m_pos;
    if (!ReadI32(major, "the stream header") || !ReadI32(minor, "the stream header")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return Fail(versionAt,
                  "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return true;
  }

  bool ReadTopLevel() {
    // The loop is left at the message end or on an error, so a stream that stops without a message
    // end record fails in ReadU8.
    while (true) {
      const std::size_t at = m_pos;
      std::uint8_t type = 0;
      if (!ReadU8(type, "a record type")) {
        return false;
      }
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::MessageEnd:
          return true;
        case NrbfRecordType::BinaryLibrary:
          if (!ReadLibrary()) {
            return false;
          }
          break;
        default: {
          // Nulls, references and typed primitives are values for a slot, not objects with an id,
          // so they are refused at this level.
          if (!IsObjectRecord(type)) {
            return Unexpected(at, type);
          }
          // The index is not needed here, because a top-level object is found later through its id
          // in m_ids.
          std::size_t index = 0;
          if (!ReadObjectRecord(type, at, 0, index)) {
            return false;
          }
          break;
        }
      }
    }
  }

  bool Unexpected(std::size_t at, std::uint8_t type) {
    const std::string_view name = NrbfRecordTypeName(type);
    if (name == "unknown") {
      return Fail(at, "unknown record type " + std::to_string(type));
    }
    return Fail(at, "unexpected " + std::string(name) + " record");
  }

  // Accepts the records that define an object with an id; ReadObjectRecord relies on this, as it
  // treats whatever is no string or array as a class.
  static bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
      case NrbfRecordType::BinaryObjectString:
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  bool ReadLibrary() {
    const std::size_t at = m_pos;
    std::int32_t id = 0;
    std::string name;
    if (!ReadI32(id, "a library id") || !ReadString(name, "a library name")) {
      return false;
    }
    // emplace leaves an existing entry alone, so a repeated id is noticed instead of renaming the
    // library of later classes.
    if (!m_libraries.emplace(id, std::move(name)).second) {
      return Fail(at, "duplicate library id " + std::to_string(id));
    }
    return true;
  }

  bool ReadLibraryId(std::string& name) {
    const std::size_t at = m_pos;
    std::int32_t id = 0;
    if (!ReadI32(id, "a library id")) {
      return false;
    }
    // The lookup happens at once, so unlike an object a library must be defined before it is used.
    const auto found = m_libraries.find(id);
    if (found == m_libraries.end()) {
      return Fail(at, "unknown library id " + std::to_string(id));
    }
    name = found->second;
    return true;
  }

  // Ids must be unique and not 0, which marks objects built in memory. Negative ids are accepted.
  bool RegisterId(std::int32_t id, std::size_t at, std::size_t index) {
    if (id == 0) {
      return Fail(at, "object id 0 is not allowed");
    }
    if (!m_ids.emplace(id, index).second) {
      return Fail(at, "duplicate object id " + std::to_string(id));
    }
    return true;
  }

  bool ReadTypeInfo(NrbfBinaryType binaryType, NrbfTypeInfo& out) {
    // Starts from a fresh value so that fields unused by this binary type keep their defaults.
    out = NrbfTypeInfo{};
    out.binaryType = binaryType;
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        return ReadPrimitiveType(out.primitive);
      case NrbfBinaryType::SystemClass:
        return ReadString(out.className, "a class name");
      case NrbfBinaryType::Class:
        // The class name precedes the library id in the stream, and && keeps that reading order.
        return ReadString(out.className, "a class name") && ReadLibraryId(out.libraryName);
      default:
        return true;
    }
  }

  bool ReadBinaryType(NrbfBinaryType& out) {
    std::uint8_t byte = 0;
    const bool ok = ReadCode(byte, "a binary type", "invalid binary type", [](std::uint8_t value) {
      return value <= static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray);
    });
    out = static_cast<NrbfBinaryType>(byte);
    return ok;
  }

  bool CheckObjectBudget(std::size_t at, int depth) {
    // The depth limit bounds the recursion through ReadItem and so the call stack; a depth equal
    // to the limit is still allowed.
    if (depth > m_limits.maxDepth) {
      return Fail(at, "records nested deeper than " + std::to_string(m_limits.maxDepth) + " levels");
    }
    // Tested before the object is added, so the graph does not grow past maxObjects.
    if (m_graph.Size() >= m_limits.maxObjects) {
      return Fail(at, "more than " + std::to_string(m_limits.maxObjects) + " objects");
    }
    return true;
  }

  bool ReadObjectRecord(std::uint8_t type, std::size_t at, int depth, std::size_t& index) {
    if (!CheckObjectBudget(at, depth)) {
      return false;
    }
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::BinaryObjectString: {
        const std::size_t idAt = m_pos;
        std::int32_t id = 0;
        std::string text;
        if (!ReadI32(id, "an object id") || !ReadString(text, "a string")) {
          return false;
        }
        index = m_graph.Add(NrbfObject::MakeString(std::move(text)));
        // `at` is the offset of the record type byte, while idAt is that of the id, so an id error
        // points at the id itself.
        m_graph.At(index).SetOrigin(id, at);
        return RegisterId(id, idAt, index);
      }
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return ReadArray(static_cast<NrbfRecordType>(type), at, depth, index);
      default:
        return ReadClass(static_cast<NrbfRecordType>(type), at, depth, index);
    }
  }

  bool ReadClassInfo(std::int32_t& id, NrbfReaderLayout& layout) {
    if (!ReadI32(id, "an object id") || !ReadString(layout.className, "a class name")) {
      return false;
    }
    const std::size_t countAt = m_pos;
    std::int32_t count = 0;
    if (!ReadI32(count, "a member count")) {
      return false;
    }
    // Every member name takes at least one byte, so a count beyond the rest of the stream is a lie.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
      return Fail(countAt, "invalid member count " + std::to_string(count));
    }
    // Sized after the check above, so the number of names allocated is bounded by the bytes left.
    layout.memberNames.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout.memberNames) {
      if (!ReadString(name, "a member name")) {
        return false;
      }
    }
    return true;
  }

  bool ReadMemberTypes(NrbfReaderLayout& layout) {
    const std::size_t count = layout.memberNames.size();
    if (!Need(count, "member types")) {
      return false;
    }
    // The stream holds the binary types of all members first and their extra data afterwards,
    // hence two loops. For an Int32 and a String member, both codes come first, then the primitive
    // type of the Int32; the String has no extra data.
    std::vector<NrbfBinaryType> binaryTypes(count);
    for (NrbfBinaryType& binaryType : binaryTypes) {
      if (!ReadBinaryType(binaryType)) {
        return false;
      }
    }
    layout.memberTypes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (!ReadTypeInfo(binaryTypes[i], layout.memberTypes[i])) {
        return false;
      }
    }
    layout.typed = true;
    return true;
  }

  // A ClassWithId record takes its names and types from an earlier class; other class records
  // bring their own. From there both kinds share the same path.
  bool ReadClass(NrbfRecordType type, std::size_t at, int depth, std::size_t& index) {
    std::int32_t id = 0;
    const std::size_t idAt = m_pos;
    std::shared_ptr<const NrbfReaderLayout> layout;
    if (type == NrbfRecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!ReadI32(id, "an object id")) {
        return false;
      }
      const std::size_t metadataAt = m_pos;
      if (!ReadI32(metadataId, "a metadata id")) {
        return false;
      }
      // The class named must already have been registered, because its layout is needed to read
      // the values that follow.
      const auto found = m_layouts.find(metadataId);
      if (found == m_layouts.end()) {
        return Fail(metadataAt, "ClassWithId refers to unknown class metadata " + std::to_string(metadataId));
      }
      layout = found->second;
    } else {
      auto fresh = std::make_shared<NrbfReaderLayout>();
      if (!ReadClassInfo(id, *fresh)) {
        return false;
      }
      const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                         type == NrbfRecordType::ClassWithMembersAndTypes;
      if (typed && !ReadMemberTypes(*fresh)) {
        return false;
      }
      const bool system = type == NrbfRecordType::SystemClassWithMembers ||
                          type == NrbfRecordType::SystemClassWithMembersAndTypes;
      // The library id comes after the member types, so it is read last. System classes keep an
      // empty library name, which is what IsSystemClass tests.
      if (!system && !ReadLibraryId(fresh->libraryName)) {
        return false;
      }
      layout = std::move(fresh);
    }
    const std::size_t count = layout->memberNames.size();
    // Each member value takes at least one byte.
    if (count > Remaining()) {
      return Fail(m_pos, "members of " + layout->className + " run past the end of the stream");
    }
    // Added before its members are read, so a containing object gets a lower index than the
    // objects nested in it.
    index = m_graph.Add(NrbfObject::MakeClass(layout->className, layout->libraryName));
    m_graph.At(index).SetOrigin(id, at);
    if (!RegisterId(id, idAt, index)) {
      return false;
    }
    // Later ClassWithId records may name this object's id for its metadata; nested records of the same
    // class already may.
    m_layouts.emplace(id, layout);

    // Filled locally and stored at the end: nested records add to the graph, which may move this
    // object and leave a reference to its members dangling.
    std::vector<NrbfMember> members(count);
    for (std::size_t i = 0; i < count; ++i) {
      NrbfMember& member = members[i];
      member.name = layout->memberNames[i];
      const NrbfTypeInfo declared = layout->typed ? layout->memberTypes[i] : NrbfTypeInfo::Object();
      NrbfReaderItem item;
      // Passing false for inArray makes a null run an error, since a member takes exactly one
      // value.
      if (!ReadItem(declared, false, depth, item)) {
        return false;
      }
      member.offset = item.offset;
      member.value = std::move(item.value);
      // Without declared types a primitive arrives typed; keep its type as the member's.
      member.type = !layout->typed && member.value.IsPrimitive()
                        ? NrbfTypeInfo::Primitive(member.value.PrimitiveType())
                        : declared;
      // Primitives and nulls need neither resolving nor a check of their target, so they get no
      // slot.
      if (item.reference) {
        m_slots.push_back(NrbfReaderSlot{index, i, true, item.pending, item.id, item.offset});
      }
    }
    m_graph.At(index).Members() = std::move(members);
    return true;
  }

  bool ReserveElements(std::uint64_t count, std::size_t at) {
    // The budget covers all arrays of the stream together. What is used does not exceed the limit,
    // so the subtraction cannot wrap: with a limit of 100 and 60 used, 40 more pass and 41 fail.
    if (count > m_limits.maxElements - m_elementsUsed) {
      return Fail(at, "arrays hold more than " + std::to_string(m_limits.maxElements) + " elements");
    }
    m_elementsUsed += static_cast<std::size_t>(count);
    return true;
  }

  bool ReadArray(NrbfRecordType type, std::size_t at, int depth, std::size_t& index) {
    const std::size_t idAt = m_pos;
    std::int32_t id = 0;
    if (!ReadI32(id, "an object id")) {
      return false;
    }
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    NrbfTypeInfo elementType;
    // For a BinaryArray the shape byte and the four-byte rank come before the first length, hence
    // 5. The offset serves error messages after both have been read.
    const std::size_t lengthsAt = type == NrbfRecordType::BinaryArray ? m_pos + 5 : m_pos;
    std::uint64_t total = 1;
    if (type == NrbfRecordType::BinaryArray) {
      std::uint8_t shapeByte = 0;
      std::int32_t rank = 0;
      if (!ReadCode(shapeByte, "an array shape", "invalid array shape", [](std::uint8_t value) {
            return value <= static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset);
          })) {
        return false;
      }
      shape = static_cast<NrbfArrayShape>(shapeByte);
      const std::size_t rankAt = m_pos;
      if (!ReadI32(rank, "an array rank")) {
        return false;
      }
      if (rank < 1 || rank > kNrbfReaderMaxRank) {
        return Fail(rankAt, "invalid array rank " + std::to_string(rank));
      }
      lengths.resize(static_cast<std::size_t>(rank));
      for (std::int32_t& length : lengths) {
        const std::size_t lengthAt = m_pos;
        if (!ReadI32(length, "an array length")) {
          return false;
        }
        if (length < 0) {
          return Fail(lengthAt, "negative array length " + std::to_string(length));
        }
        // Stays exact: each factor is below 2^31 and the product is cut off at the limit.
        total *= static_cast<std::uint64_t>(length);
        // With a limit of 1000, lengths 500 and 3 give 1500, cut to 1001, which ReserveElements
        // refuses. A later length of 0 still brings the total to 0, as it should for an empty
        // array.
        if (total > m_limits.maxElements) {
          total = m_limits.maxElements + std::uint64_t{1};
        }
      }
      // Just these three shapes store lower bounds; for the others the vector stays empty.
      if (shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
          shape == NrbfArrayShape::RectangularOffset) {
        lowerBounds.resize(static_cast<std::size_t>(rank));
        for (std::int32_t& bound : lowerBounds) {
          if (!ReadI32(bound, "an array lower bound")) {
            return false;
          }
        }
      }
      NrbfBinaryType binaryType = NrbfBinaryType::Object;
      if (!ReadBinaryType(binaryType) || !ReadTypeInfo(binaryType, elementType)) {
        return false;
      }
    } else {
      std::int32_t length = 0;
      if (!ReadI32(length, "an array length")) {
        return false;
      }
      if (length < 0) {
        return Fail(lengthsAt, "negative array length " + std::to_string(length));
      }
      lengths.push_back(length);
      total = static_cast<std::uint64_t>(length);
      // A primitive array names its element type in one more byte; for string and object arrays
      // the record type itself says it.
      if (type == NrbfRecordType::ArraySinglePrimitive) {
        elementType.binaryType = NrbfBinaryType::Primitive;
        if (!ReadPrimitiveType(elementType.primitive)) {
          return false;
        }
      } else {
        elementType =
            type == NrbfRecordType::ArraySingleString ? NrbfTypeInfo::String() : NrbfTypeInfo::Object();
      }
    }
    // Charged before anything is allocated or nested arrays are read, so those find the budget
    // already reduced.
    if (!ReserveElements(total, lengthsAt)) {
      return false;
    }
    // Primitive elements have no null runs, so each takes at least its size in bytes; other elements
    // take at least one byte per record, but a null run may stand for many.
    if (elementType.binaryType == NrbfBinaryType::Primitive) {
      const int size = NrbfPrimitiveSize(elementType.primitive);
      // 1000 Int32 elements need at least 4000 bytes. A type without a fixed size is counted as
      // one byte per element.
      const std::uint64_t least = total * static_cast<std::uint64_t>(size == 0 ? 1 : size);
      if (least > Remaining()) {
        return Fail(lengthsAt,
                    "array of " + std::to_string(total) + " elements runs past the end of the stream");
      }
    }
    // Added without elements; they are collected locally and stored below, because nested objects
    // may move this one in memory.
    index = m_graph.Add(NrbfObject::MakeArray(elementType, shape, lengths, lowerBounds, {}));
    m_graph.At(index).SetOrigin(id, at);
    if (!RegisterId(id, idAt, index)) {
      return false;
    }
    std::vector<NrbfValue> elements;
    // Records take at least a byte each; only null runs grow the array faster, and they are bounded by
    // the element limit reserved above.
    elements.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, Remaining())));
    // Counts filled slots, not records, because one null run can fill several.
    while (elements.size() < total) {
      NrbfReaderItem item;
      if (!ReadItem(elementType, true, depth, item)) {
        return false;
      }
      if (item.nulls > 0) {
        const std::uint64_t left = total - elements.size();
        // With 10 slots and 3 filled, a run of 7 completes the array and a run of 8 is an error.
        if (static_cast<std::uint64_t>(item.nulls) > left) {
          return Fail(item.offset, "null run of " + std::to_string(item.nulls) + " overflows the array (" +
                                       std::to_string(left) + " slots left)");
        }
        elements.resize(elements.size() + static_cast<std::size_t>(item.nulls));
        continue;
      }
      if (item.reference) {
        // Noted before the push_back below, while elements.size() is still the index this value
        // will get.
        m_slots.push_back(NrbfReaderSlot{index, elements.size(), false, item.pending, item.id, item.offset});
      }
      elements.push_back(std::move(item.value));
    }
    m_graph.At(index).Elements() = std::move(elements);
    return true;
  }

  // One value position: a raw primitive when the declared type is primitive, else one value record,
  // with any library records before it.
  bool ReadItem(const NrbfTypeInfo& declared, bool inArray, int depth, NrbfReaderItem& item) {
    // Gives a raw primitive its offset; for records the loop sets it again after each library
    // record.
    item.offset = m_pos;
    if (declared.binaryType == NrbfBinaryType::Primitive) {
      return ReadPrimitive(declared.primitive, item.value);
    }
    while (true) {
      const std::size_t at = m_pos;
      item.offset = at;
      std::uint8_t type = 0;
      if (!ReadU8(type, "a record type")) {
        return false;
      }
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryLibrary:
          if (!ReadLibrary()) {
            return false;
          }
          continue;
        case NrbfRecordType::ObjectNull:
          // A member leaves this at 0 because its untouched value is already null; an array needs
          // the count to fill the slot.
          item.nulls = inArray ? 1 : 0;
          return true;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          if (!inArray) {
            return Fail(at, "null run outside an array");
          }
          std::int64_t count = 0;
          if (static_cast<NrbfRecordType>(type) == NrbfRecordType::ObjectNullMultiple256) {
            std::uint8_t small = 0;
            if (!ReadU8(small, "a null count")) {
              return false;
            }
            count = small;
          } else {
            std::int32_t large = 0;
            if (!ReadI32(large, "a null count")) {
              return false;
            }
            count = large;
          }
          // Catches 0 and negative counts. A run of 0 would look to ReadArray like an ordinary
          // value and add an element.
          if (count < 1) {
            return Fail(at, "invalid null run of " + std::to_string(count));
          }
          item.nulls = count;
          return true;
        }
        case NrbfRecordType::MemberReference:
          if (!ReadI32(item.id, "a reference id")) {
            return false;
          }
          // The target may come later in the stream, so the value holds a placeholder and item.id
          // is what ResolveReferences looks up.
          item.value = NrbfValue::Reference(kNrbfReaderPending);
          item.pending = true;
          item.reference = true;
          return true;
        case NrbfRecordType::MemberPrimitiveTyped: {
          // Slots with any other declared type take an object, a reference or a null, so a typed
          // primitive there contradicts the declaration.
          if (declared.binaryType != NrbfBinaryType::Object) {
            return Fail(at, "a typed primitive where " + declared.Describe() + " is expected");
          }
          NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
          return ReadPrimitiveType(primitive) && ReadPrimitive(primitive, item.value);
        }
        default: {
          if (!IsObjectRecord(type)) {
            return Unexpected(at, type);
          }
          std::size_t index = 0;
          // Each record nested in a value position counts one level deeper than its owner, which
          // is what CheckObjectBudget limits.
          if (!ReadObjectRecord(type, at, depth + 1, index)) {
            return false;
          }
          // .NET writes only value types (structs) in place; mark them so a writer puts them back there.
          if (m_graph.At(index).IsClass()) {
            m_graph.At(index).SetValueType(true);
          }
          item.value = NrbfValue::Reference(index);
          item.reference = true;
          return true;
        }
      }
    }
  }

  // Works once parsing is done, because members and elements are moved into their object after the
  // last of them is read. Until then the indices lead nowhere.
  NrbfValue& SlotValue(const NrbfReaderSlot& slot) {
    NrbfObject& object = m_graph.At(slot.object);
    return slot.member ? object.Members()[slot.slot].value : object.Elements()[slot.slot];
  }

  // Runs after the whole stream is read, so forward references and cycles resolve like any others:
  // the id is looked up in m_ids and the placeholder replaced by the graph index.
  bool ResolveReferences() {
    for (const NrbfReaderSlot& slot : m_slots) {
      if (!slot.pending) {
        continue;
      }
      const auto found = m_ids.find(slot.id);
      if (found == m_ids.end()) {
        // Reported at the reference, since the missing object has no place in the stream.
        return Fail(slot.offset, "reference to undefined object " + std::to_string(slot.id));
      }
      SlotValue(slot) = NrbfValue::Reference(found->second);
      // An object also referred to by id has an identity: no value type, whatever its record's place.
      m_graph.At(found->second).SetValueType(false);
    }
    return true;
  }

  bool CheckSlots() {
    // Covers objects defined in place as well as resolved references. Slots of a nested object
    // come before the slot that holds it, because the latter is noted when ReadItem returns, so
    // the first mismatch reported may be the inner one.
    for (const NrbfReaderSlot& slot : m_slots) {
      const NrbfObject& owner = m_graph.At(slot.object);
      // The declared type is taken from the owner: per member for a class, one element type for a
      // whole array.
      const NrbfTypeInfo& declared = slot.member ? owner.Members()[slot.slot].type : owner.ElementType();
      const NrbfObject& target = m_graph.At(SlotValue(slot).ReferenceIndex());
      if (target.Fits(declared)) {
        continue;
      }
      const std::string where =
          slot.member
              ? "member " + owner.Members()[slot.slot].name + " of " + owner.ClassName()
              : "element " + std::to_string(slot.slot) + " of array " + std::to_string(owner.StreamId());
      return Fail(slot.offset, where + " expects " + declared.Describe() + ", found " + target.Describe() +
                                   " (object " + std::to_string(target.StreamId()) + ")");
    }
    return true;
  }

  std::span<const std::uint8_t> m_bytes;
  const NrbfReadLimits& m_limits;
  std::size_t m_pos = 0;
  // Elements charged so far over all arrays, null slots included; kept at or below maxElements by
  // ReserveElements.
  std::size_t m_elementsUsed = 0;
  std::optional<NrbfError> m_error;
  NrbfGraph m_graph;
  // From object id in the stream to index in the graph. Ids may come in any order, so they cannot
  // serve as indices.
  std::unordered_map<std::int32_t, std::size_t> m_ids;
  std::unordered_map<std::int32_t, std::string> m_libraries;
  // Keyed by the id of each class object read, including those from ClassWithId records. Sharing
  // one layout spares a copy of the names and types per object.
  std::unordered_map<std::int32_t, std::shared_ptr<const NrbfReaderLayout>> m_layouts;
  std::vector<NrbfReaderSlot> m_slots;
};

}  // namespace

NrbfResult<NrbfGraph> NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfReadLimits& limits) {
  // A new parser for each call, so no ids, libraries or errors carry over from one stream to the
  // next.
  NrbfReaderParser parser(bytes, limits);
  return parser.Run();
}

}  // namespace helperkit
