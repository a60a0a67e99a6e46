/*
 * Turns an object graph into the bytes of one MS-NRBF stream, or into the first error met. Write
 * creates an emitter whose Run puts the header, drains a queue of object indices and closes with
 * the end record. Class members and array elements go through WriteSlot, which writes a value in
 * place or puts a reference and queues the target. These steps share the id table, the running
 * number and the last object looked up, so reordering lookups changes the ids in the output.
 * Asking for a new library's id also writes its record, so it must happen between records.
 */
#include "helper_kit/save/NrbfWriter.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace helperkit {

namespace {

// Value types nest by containment only, so a deeper nesting means a cycle of value types.
constexpr int kNrbfWriterMaxDepth = 64;
// Marks "no object looked up last"; as the largest size_t it cannot equal a real object index.
constexpr std::size_t kNrbfWriterNone = static_cast<std::size_t>(-1);

// Where a value sits, for messages: a member of a class instance or an element of an array.
struct NrbfWriterPlace {
  // Borrowed from the graph and dereferenced without a check, so a place must be given an owner
  // before Describe is called.
  const NrbfObject* owner = nullptr;
  std::size_t slot = 0;

  std::string Describe() const {
    if (owner->IsClass()) {
      return "member " + owner->Members()[slot].name + " of " + owner->ClassName();
    }
    return "element " + std::to_string(slot) + " of " + owner->Describe();
  }
};

std::string NrbfWriterDescribeValue(const NrbfValue& value) {
  switch (value.GetKind()) {
    case NrbfValue::Kind::Null:
      return "null";
    case NrbfValue::Kind::Primitive:
      return "a " + std::string(NrbfPrimitiveTypeName(value.PrimitiveType())) + " value";
    case NrbfValue::Kind::Reference:
      return "a reference";
  }
  // Reached only if the kind holds a number outside its enumeration.
  return "an unknown value";
}

// Holds the state of one stream. Run is meant for a single call per instance, because ids,
// libraries and output bytes are not reset.
class NrbfWriterEmitter {
 public:
  explicit NrbfWriterEmitter(const NrbfGraph& graph) : m_graph(graph), m_ids(graph.Size(), 0) {}

  NrbfResult<std::vector<std::uint8_t>> Run() {
    if (m_graph.Root() == nullptr) {
      return NrbfResult<std::vector<std::uint8_t>>::Failure("the graph has no root object");
    }
    // The root is looked up before anything else, so it takes number 1, and the header can name it
    // before its record exists.
    const std::int32_t rootId = Assign(m_graph.RootIndex());
    PutU8(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    PutI32(rootId);
    PutI32(-1);  // header id, as .NET writes it
    PutI32(1);   // format version 1.0
    PutI32(0);
    m_queue.push_back(m_graph.RootIndex());
    // The loop also tests m_error because some steps, such as TakeNumber and LibraryId, record a
    // failure without handing it back to their caller.
    while (!m_queue.empty() && !m_error) {
      const std::size_t index = m_queue.front();
      m_queue.pop_front();
      // The id was assigned when the object was queued. Depth restarts at 0 here, so it counts
      // value types nested within this one object, not the length of reference chains.
      WriteObject(m_graph.At(index), m_ids[index], 0);
    }
    if (m_error) {
      return NrbfResult<std::vector<std::uint8_t>>::Failure(*m_error);
    }
    PutU8(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
    return NrbfResult<std::vector<std::uint8_t>>::Success(std::move(m_out));
  }

 private:
  // Keeps the first message, as later ones may be mere consequences of it. It returns false so
  // that a caller can fail and leave in one statement.
  bool Fail(std::string message) {
    if (!m_error) {
      m_error = NrbfError{std::move(message), NrbfError::kNoOffset};
    }
    return false;
  }

  void PutU8(std::uint8_t value) { m_out.push_back(value); }
  // Writes the low `size` bytes, least significant first: 258 in 4 bytes becomes 02 01 00 00. The
  // unused upper bytes, such as those from sign extension, are dropped.
  void PutBits(std::uint64_t bits, int size) {
    for (int i = 0; i < size; ++i) {
      m_out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
  }
  void PutI32(std::int32_t value) { PutBits(static_cast<std::uint32_t>(value), 4); }

  // Writes the byte length as a variable-length integer and then the bytes unchanged. The length
  // is in bytes, not characters.
  bool PutString(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return Fail("a string of " + std::to_string(text.size()) + " bytes is too long for the format");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, with the top bit set while more follow: 300 gives
    // AC 02. Testing at the end makes an empty string still write its single length byte 00.
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length != 0) {
        byte |= 0x80;
      }
      PutU8(byte);
    } while (length != 0);
    m_out.insert(m_out.end(), text.begin(), text.end());
    return true;
  }

  // A char as .NET's UTF-8 encoder writes it; a lone surrogate becomes the replacement character.
  void PutChar(std::uint32_t code) {
    if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      PutU8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      PutU8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
      PutU8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
      PutU8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
      PutU8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      PutU8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
  }

  bool PutPrimitive(const NrbfValue& value) {
    const NrbfPrimitiveType type = value.PrimitiveType();
    // Needed for values in Object slots, whose own type is not covered by the check of the
    // declared type.
    if (!NrbfIsValuePrimitive(type)) {
      return Fail("a primitive value of invalid type " + std::to_string(static_cast<int>(type)));
    }
    if (type == NrbfPrimitiveType::Char) {
      PutChar(static_cast<std::uint32_t>(value.RawBits() & 0xFFFF));
      return true;
    }
    // Decimal has no fixed size; it must leave here, or PutBits would write zero bytes for it.
    if (type == NrbfPrimitiveType::Decimal) {
      return PutString(value.DecimalText());
    }
    PutBits(value.RawBits(), NrbfPrimitiveSize(type));
    return true;
  }

  // Ids follow .NET's writer: one running number is used up by every lookup of an object (new or
  // already numbered) except a repeated lookup of the very object looked up last, by every value-type
  // record and by every new library. New objects take the number current at their lookup.
  std::int32_t TakeNumber() {
    // The counter stops at the maximum instead of overflowing. The number returned is a mere
    // placeholder, since the recorded error makes Run discard the output.
    if (m_next == std::numeric_limits<std::int32_t>::max()) {
      Fail("more objects than the format can number");
      return m_next;
    }
    return m_next++;
  }

  // The id of the object at `index`; `isNew` tells whether it had none yet.
  std::int32_t Lookup(std::size_t index, bool& isNew) {
    isNew = m_ids[index] == 0;
    // An object looked up last already has its id, so isNew is false on this path.
    if (m_previous == index) {
      return m_ids[index];
    }
    const std::int32_t number = TakeNumber();
    if (isNew) {
      m_ids[index] = number;
    }
    m_previous = index;
    return m_ids[index];
  }

  std::int32_t Assign(std::size_t index) {
    bool isNew = false;
    return Lookup(index, isNew);
  }

  // Returns the id of a library and, on first sight, writes its record at the current position.
  // Callers must therefore ask before they start the record that needs the id.
  std::int32_t LibraryId(const std::string& name) {
    const auto found = m_libraries.find(name);
    if (found != m_libraries.end()) {
      return found->second;
    }
    const std::int32_t id = TakeNumber();
    // A new library breaks the run of repeated lookups, so even the same object uses up a number
    // next time.
    m_previous = kNrbfWriterNone;
    m_libraries.emplace(name, id);
    PutU8(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    PutI32(id);
    PutString(name);
    return id;
  }

  // Writes what follows the binary type byte. String, Object, ObjectArray and StringArray need no
  // more detail and add nothing.
  void PutTypeInfo(const NrbfTypeInfo& type) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        PutU8(static_cast<std::uint8_t>(type.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        PutString(type.className);
        break;
      case NrbfBinaryType::Class:
        PutString(type.className);
        // WriteClass and WriteArray have already requested this library, so the call just finds
        // the id. Otherwise a library record would land in the middle of the current one.
        PutI32(LibraryId(type.libraryName));
        break;
      default:
        break;
    }
  }

  // `where` describes the slot for the message; it is only called on a fault.
  template <typename Where>
  bool CheckTypeInfo(const NrbfTypeInfo& type, Where where) {
    if ((type.binaryType == NrbfBinaryType::Primitive || type.binaryType == NrbfBinaryType::PrimitiveArray) &&
        !NrbfIsValuePrimitive(type.primitive)) {
      return Fail(where() + " declares the invalid primitive type " +
                  std::to_string(static_cast<int>(type.primitive)));
    }
    if (static_cast<std::uint8_t>(type.binaryType) >
        static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      return Fail(where() + " declares an invalid binary type");
    }
    return true;
  }

  // Order counts: the same members in another sequence are a different layout, because values are
  // written by position without names.
  static bool SameLayout(const NrbfObject& a, const NrbfObject& b) {
    if (a.Members().size() != b.Members().size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.Members().size(); ++i) {
      if (a.Members()[i].name != b.Members()[i].name || !(a.Members()[i].type == b.Members()[i].type)) {
        return false;
      }
    }
    return true;
  }

  bool WriteObject(const NrbfObject& object, std::int32_t id, int depth) {
    switch (object.Kind()) {
      case NrbfObjectKind::String:
        PutU8(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
        PutI32(id);
        return PutString(object.Text());
      case NrbfObjectKind::Class:
        return WriteClass(object, id, depth);
      case NrbfObjectKind::Array:
        return WriteArray(object, id, depth);
    }
    return Fail("an object of unknown kind");
  }

  // Writes the libraries, then either full metadata or a pointer to earlier metadata, then the
  // member values in order. Value types come through here directly from WriteSlot, with a negative
  // id.
  bool WriteClass(const NrbfObject& object, std::int32_t id, int depth) {
    for (std::size_t i = 0; i < object.Members().size(); ++i) {
      if (!CheckTypeInfo(object.Members()[i].type, [&] { return NrbfWriterPlace{&object, i}.Describe(); })) {
        return false;
      }
    }
    // Library records come first: the class's own, then those its member types name.
    std::int32_t libraryId = 0;
    if (!object.IsSystemClass()) {
      libraryId = LibraryId(object.LibraryName());
    }
    for (const NrbfMember& member : object.Members()) {
      if (member.type.binaryType == NrbfBinaryType::Class) {
        LibraryId(member.type.libraryName);
      }
    }
    // The prefix and library name keep classes of equal name apart, for instance a system class
    // and one from a library.
    const std::string key =
        (object.IsSystemClass() ? "S" : "L" + object.LibraryName()) + '\n' + object.ClassName();
    const auto known = m_metadata.find(key);
    // A matching name is not enough: if the layout differs from the remembered instance, the full
    // metadata is written again, or a reader would split the values wrongly.
    if (known != m_metadata.end() && SameLayout(*known->second.second, object)) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ClassWithId));
      PutI32(id);
      // Names the instance that carried the metadata, not the library; the number is negative if
      // that instance was a value type.
      PutI32(known->second.first);
    } else {
      PutU8(static_cast<std::uint8_t>(object.IsSystemClass() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                             : NrbfRecordType::ClassWithMembersAndTypes));
      PutI32(id);
      PutString(object.ClassName());
      PutI32(static_cast<std::int32_t>(object.Members().size()));
      // Three passes are needed because the record holds all names first, then all binary types,
      // then all additional type details.
      for (const NrbfMember& member : object.Members()) {
        PutString(member.name);
      }
      for (const NrbfMember& member : object.Members()) {
        PutU8(static_cast<std::uint8_t>(member.type.binaryType));
      }
      for (const NrbfMember& member : object.Members()) {
        PutTypeInfo(member.type);
      }
      if (!object.IsSystemClass()) {
        PutI32(libraryId);
      }
      // The first layout stays the remembered one. Later instances with a different layout
      // therefore carry their own metadata each time.
      if (known == m_metadata.end()) {
        m_metadata.emplace(key, std::make_pair(id, &object));
      }
    }
    for (std::size_t i = 0; i < object.Members().size(); ++i) {
      const NrbfMember& member = object.Members()[i];
      if (!WriteSlot(member.type, member.value, NrbfWriterPlace{&object, i}, depth)) {
        return false;
      }
    }
    return true;
  }

  // A value in a slot declared as `type`: raw when the type is primitive, else one record.
  bool WriteSlot(const NrbfTypeInfo& type, const NrbfValue& value, const NrbfWriterPlace& place, int depth) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
      // The match must be exact, as no type byte accompanies a raw value: an Int16 in an Int32
      // slot fails, and so does null.
      if (!value.Is(type.primitive)) {
        return Fail(place.Describe() + " expects " + type.Describe() + ", holds " +
                    NrbfWriterDescribeValue(value));
      }
      return PutPrimitive(value);
    }
    switch (value.GetKind()) {
      case NrbfValue::Kind::Null:
        PutU8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
        return true;
      case NrbfValue::Kind::Primitive:
        // A primitive in an Object slot carries its type byte with it; other non-primitive slots
        // cannot hold one.
        if (type.binaryType != NrbfBinaryType::Object) {
          return Fail(place.Describe() + " expects " + type.Describe() + ", holds " +
                      NrbfWriterDescribeValue(value));
        }
        PutU8(static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
        PutU8(static_cast<std::uint8_t>(value.PrimitiveType()));
        return PutPrimitive(value);
      case NrbfValue::Kind::Reference:
        break;
    }
    const NrbfObject* target = m_graph.Resolve(value);
    // This check must precede Lookup, which uses the index on m_ids without testing it.
    if (target == nullptr) {
      return Fail(place.Describe() + " refers to object index " + std::to_string(value.ReferenceIndex()) +
                  ", outside the graph");
    }
    if (!target->Fits(type)) {
      return Fail(place.Describe() + " expects " + type.Describe() + ", refers to " + target->Describe());
    }
    const std::size_t index = value.ReferenceIndex();
    if (target->IsClass() && target->IsValueType()) {
      // The queued object is at depth 0, so 64 nested value types pass and the 65th fails. Without
      // the limit a cycle would recurse until the stack ran out.
      if (depth >= kNrbfWriterMaxDepth) {
        return Fail(place.Describe() + ": value types nested deeper than " +
                    std::to_string(kNrbfWriterMaxDepth) + " levels");
      }
      // A value type has no identity: every occurrence is a fresh record with its own (negative) id.
      return WriteClass(*target, -TakeNumber(), depth + 1);
    }
    bool isNew = false;
    const std::int32_t id = Lookup(index, isNew);
    // True just once per object, so nothing is queued twice. A new string is written here with its
    // id; a new class instance or array is queued, and its reference goes out before its record.
    if (isNew) {
      if (target->IsString()) {
        return WriteObject(*target, id, depth);
      }
      m_queue.push_back(index);
    }
    PutU8(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
    PutI32(id);
    return true;
  }

  // Expects a count of at least 1. A run of 255 still fits the one-byte form, while 256 needs the
  // four-byte one.
  void PutNullRun(std::size_t count) {
    if (count == 1) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
    } else if (count < 256) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256));
      PutU8(static_cast<std::uint8_t>(count));
    } else {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple));
      PutI32(static_cast<std::int32_t>(count));
    }
  }

  // Checks the type, rank and lengths before it writes anything of the array, then picks the
  // record form and writes the elements as one flat list.
  bool WriteArray(const NrbfObject& array, std::int32_t id, int depth) {
    const NrbfTypeInfo& element = array.ElementType();
    if (!CheckTypeInfo(element, [] { return std::string("an array"); })) {
      return false;
    }
    const std::vector<std::int32_t>& lengths = array.Lengths();
    // The rank must be 1 to 32, and lower bounds are either absent or given for every dimension.
    if (lengths.empty() || lengths.size() > 32 ||
        (!array.LowerBounds().empty() && array.LowerBounds().size() != lengths.size())) {
      return Fail(array.Describe() + " has an invalid rank or lower bounds");
    }
    // The product of the lengths, cut off just above the element count so it stays exact (each
    // factor is below 2^31); a zero length further on still makes it 0, as the reader counts.
    std::uint64_t total = 1;
    for (std::int32_t length : lengths) {
      if (length < 0) {
        return Fail(array.Describe() + " has a negative length");
      }
      total *= static_cast<std::uint64_t>(length);
      // With 3 elements the cap is 4: lengths 2 and 2 give 4, a mismatch. With no elements the cap
      // is 1: lengths 1000 and 0 give 1, then 0, which matches. Capping at each step keeps the
      // product from overflowing.
      total = std::min<std::uint64_t>(total, array.Elements().size() + std::uint64_t{1});
    }
    if (total != array.Elements().size()) {
      return Fail(array.Describe() + ": its lengths do not match its " +
                  std::to_string(array.Elements().size()) + " elements");
    }
    const bool simple = array.IsSimpleArray();
    // Used by the simple forms alone, where the count equals the single dimension's length as
    // checked above.
    const auto length = static_cast<std::int32_t>(array.Elements().size());
    if (simple && element.binaryType == NrbfBinaryType::Primitive) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ArraySinglePrimitive));
      PutI32(id);
      PutI32(length);
      PutU8(static_cast<std::uint8_t>(element.primitive));
    } else if (simple && element.binaryType == NrbfBinaryType::String) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ArraySingleString));
      PutI32(id);
      PutI32(length);
    } else if (simple && element.binaryType == NrbfBinaryType::Object) {
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::ArraySingleObject));
      PutI32(id);
      PutI32(length);
    } else {
      // The library record has to be out before the BinaryArray record starts.
      if (element.binaryType == NrbfBinaryType::Class) {
        LibraryId(element.libraryName);
      }
      NrbfArrayShape shape = array.Shape();
      const bool bounded = !array.LowerBounds().empty();
      // The lower bounds travel only with the *Offset shapes; pick the matching form.
      if (bounded && shape == NrbfArrayShape::Single) {
        shape = NrbfArrayShape::SingleOffset;
      } else if (bounded && shape == NrbfArrayShape::Jagged) {
        shape = NrbfArrayShape::JaggedOffset;
      } else if (bounded && shape == NrbfArrayShape::Rectangular) {
        shape = NrbfArrayShape::RectangularOffset;
      } else if (!bounded && shape == NrbfArrayShape::SingleOffset) {
        shape = NrbfArrayShape::Single;
      } else if (!bounded && shape == NrbfArrayShape::JaggedOffset) {
        shape = NrbfArrayShape::Jagged;
      } else if (!bounded && shape == NrbfArrayShape::RectangularOffset) {
        shape = NrbfArrayShape::Rectangular;
      }
      PutU8(static_cast<std::uint8_t>(NrbfRecordType::BinaryArray));
      PutI32(id);
      PutU8(static_cast<std::uint8_t>(shape));
      PutI32(static_cast<std::int32_t>(lengths.size()));
      for (std::int32_t dimension : lengths) {
        PutI32(dimension);
      }
      // Writes nothing when there are no bounds, which agrees with the shape chosen above.
      for (std::int32_t bound : array.LowerBounds()) {
        PutI32(bound);
      }
      PutU8(static_cast<std::uint8_t>(element.binaryType));
      PutTypeInfo(element);
    }
    const std::vector<NrbfValue>& elements = array.Elements();
    for (std::size_t i = 0; i < elements.size();) {
      // Primitive elements are left out because they have no null record; a null among them goes
      // to WriteSlot and fails there.
      if (element.binaryType != NrbfBinaryType::Primitive && elements[i].IsNull()) {
        std::size_t end = i;
        while (end < elements.size() && elements[end].IsNull()) {
          ++end;
        }
        PutNullRun(end - i);
        // Jumps past the whole run: for three nulls and a reference, one record with count 3 is
        // written and i moves from 0 to 3.
        i = end;
        continue;
      }
      if (!WriteSlot(element, elements[i], NrbfWriterPlace{&array, i}, depth)) {
        return false;
      }
      ++i;
    }
    return true;
  }

  // Borrowed, so the graph must outlive the emitter and stay unchanged during Run; m_metadata also
  // keeps pointers to its objects.
  const NrbfGraph& m_graph;
  std::vector<std::int32_t> m_ids;  // stream id per object index; 0 until first met
  // Starts at 1 because 0 in m_ids means "no id yet".
  std::int32_t m_next = 1;
  std::size_t m_previous = kNrbfWriterNone;
  // Objects that have an id and have been referred to, but whose records are still to come; first
  // in, first out gives the breadth-first order.
  std::deque<std::size_t> m_queue;
  std::map<std::string, std::int32_t> m_libraries;
  // Per class (and library): the id of the instance that carried the metadata, and that instance.
  std::map<std::string, std::pair<std::int32_t, const NrbfObject*>> m_metadata;
  // Holds partial output after a failure; Run then returns the error and not these bytes.
  std::vector<std::uint8_t> m_out;
  std::optional<NrbfError> m_error;
};

}  // namespace

// Uses a fresh emitter per call, so numbering and metadata start anew for every stream.
NrbfResult<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfGraph& graph) {
  NrbfWriterEmitter emitter(graph);
  return emitter.Run();
}

}  // namespace helperkit
