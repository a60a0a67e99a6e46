/*
 * Checks the reader for the MS-NRBF binary serialization format against streams assembled byte by
 * byte. The malformed cases form a table: a builder writes one fault and returns the offset where
 * the reader must report it, and a single loop compares message and offset. Further tests cover
 * the size and object limits, and an unusual but valid stream that is also written out and read
 * again. The last test damages a valid stream in many places and checks that errors stay within
 * its bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"
#include "tests/helper_kit/save/NrbfStreamBuilder.h"

namespace {

using helperkit::NrbfGraph;
using helperkit::NrbfObject;
using helperkit::NrbfPrimitiveType;
using helperkit::NrbfReader;
using pftest::NrbfStreamBuilder;

// Each case builds a broken stream and returns the offset where the reader must place the fault.
struct NrbfReaderMalformedCase {
  const char* name;
  // The offset is normally taken with Size() just before the faulty field is written. The field's
  // position is reported, even when the fault shows only further on.
  std::function<std::size_t(NrbfStreamBuilder&)> build;
  // Compared in full against the error's message, which does not include the offset.
  std::string message;
};

// Stops right after the member's binary type, so callers must add any extra type information and
// the library id themselves. The returned offset is where those bytes begin.
std::size_t NrbfReaderOneMember(NrbfStreamBuilder& b, std::uint8_t binaryType) {
  b.Header().Library(2, "Lib").OneMemberClass(1, "C", "a", binaryType);
  return b.Size();
}

// A class C with one member `a` of primitive `type`; returns the offset of the member's value.
std::size_t NrbfReaderPrimitiveMember(NrbfStreamBuilder& b, std::uint8_t type) {
  NrbfReaderOneMember(b, 0);
  // The type byte completes the member's description, and library id 2 ends the class record; the
  // next byte belongs to the value.
  b.U8(type).I32(2);
  return b.Size();
}

std::vector<NrbfReaderMalformedCase> NrbfReaderMalformedCases() {
  return {
      {"empty stream", [](NrbfStreamBuilder&) -> std::size_t { return 0; },
       "unexpected end of stream reading the stream header"},
      {"no header",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.U8(5).I32(1);
         return 0;
       },
       "not an MS-NRBF stream: it starts with record type 5"},
      {"other version",
       [](NrbfStreamBuilder& b) -> std::size_t {
         // The header holds the root id and the header id before the version, so the fault lies at
         // the major version number.
         b.U8(0).I32(1).I32(-1);
         const std::size_t at = b.Size();
         b.I32(2).I32(0);
         return at;
       },
       "unsupported format version 2.0"},
      {"no message end",
       [](NrbfStreamBuilder& b) -> std::size_t {
         // The string record itself is complete; the reader fails when it looks for the next
         // record at the very end.
         b.Header().U8(6).I32(1).Str("root");
         return b.Size();
       },
       "unexpected end of stream reading a record type"},
      {"unknown record type",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header();
         const std::size_t at = b.Size();
         b.U8(99);
         return at;
       },
       "unknown record type 99"},
      {"reference at the top level",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header();
         const std::size_t at = b.Size();
         // A reference is valid as a value inside another record, but not as a record of its own.
         b.U8(9).I32(1).End();
         return at;
       },
       "unexpected MemberReference record"},
      {"remoting call",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header();
         const std::size_t at = b.Size();
         b.U8(21).I32(0);
         return at;
       },
       "unexpected MethodCall record"},
      {"string past the end",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(6).I32(1);
         // The fault is placed at the length prefix that promises 100 bytes, not at the end of the
         // three that exist.
         const std::size_t at = b.Size();
         b.U8(100).Raw({'a', 'b', 'c'});
         return at;
       },
       "a string of 100 bytes runs past the end of the stream"},
      {"string length of six bytes",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(6).I32(1);
         const std::size_t at = b.Size();
         // Length bytes carry seven bits and use the top bit to say that another follows. Five
         // bytes already cover 32 bits, so the continuation bit on the fifth is an error.
         b.Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
         return at;
       },
       "invalid length of a string"},
      {"string length over 2^31",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(6).I32(1);
         const std::size_t at = b.Size();
         // Four bytes give 28 one-bits and the last adds four more, making 0xFFFFFFFF, which is
         // beyond a signed 32-bit length.
         b.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
         return at;
       },
       "invalid length of a string"},
      {"negative member count",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().Library(2, "Lib").U8(5).I32(1).Str("C");
         const std::size_t at = b.Size();
         b.I32(-1);
         return at;
       },
       "invalid member count -1"},
      {"member count beyond the stream",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().Library(2, "Lib").U8(5).I32(1).Str("C");
         const std::size_t at = b.Size();
         // The number is a valid Int32, but a member name takes at least one byte and the stream
         // has far fewer left.
         b.I32(1000000).Str("a");
         return at;
       },
       "invalid member count 1000000"},
      {"invalid binary type",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().Library(2, "Lib").U8(5).I32(1).Str("C").I32(1).Str("a");
         const std::size_t at = b.Size();
         b.U8(9);
         return at;
       },
       "invalid binary type 9"},
      {"unused primitive type 4",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderOneMember(b, 0);
         b.U8(4);
         return at;
       },
       "invalid primitive type 4"},
      {"String as a member's primitive type",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderOneMember(b, 0);
         // Code 18 is a known type, but strings have their own binary type and may not appear as a
         // primitive member.
         b.U8(18);
         return at;
       },
       "invalid primitive type 18"},
      {"unknown library",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(5).I32(1).Str("C").I32(0);
         const std::size_t at = b.Size();
         b.I32(7);
         return at;
       },
       "unknown library id 7"},
      {"library defined twice",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().Library(2, "A");
         // The extra byte skips the record type, because the duplicate lies in the id field behind
         // it.
         const std::size_t at = b.Size() + 1;
         b.Library(2, "B");
         return at;
       },
       "duplicate library id 2"},
      {"object defined twice",
       [](NrbfStreamBuilder& b) -> std::size_t {
         // The type byte of the second string is already written here, so the offset taken next
         // points at its repeated id.
         b.Header().U8(16).I32(1).I32(2).U8(6).I32(2).Str("x").U8(6);
         const std::size_t at = b.Size();
         b.I32(2).Str("y");
         return at;
       },
       "duplicate object id 2"},
      {"object id 0",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header(0).U8(6);
         const std::size_t at = b.Size();
         b.I32(0).Str("x").End();
         return at;
       },
       "object id 0 is not allowed"},
      {"reference to nothing",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(16).I32(1).I32(1);
         // Forward references are allowed, so the missing target is certain only once the stream
         // has been read; the error still points back at the reference.
         const std::size_t at = b.Size();
         b.U8(9).I32(9).End();
         return at;
       },
       "reference to undefined object 9"},
      {"root never defined",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header(5).U8(6).I32(1).Str("x").End();
         // Offset 1 is the root id in the header, right behind the record type byte.
         return 1;
       },
       "root object 5 is not defined"},
      {"ClassWithId without metadata",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(1).I32(1);
         const std::size_t at = b.Size();
         b.I32(42).End();
         return at;
       },
       "ClassWithId refers to unknown class metadata 42"},
      {"negative array length",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(15).I32(1);
         const std::size_t at = b.Size();
         b.I32(-1).U8(8);
         return at;
       },
       "negative array length -1"},
      {"primitive array past the end",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(15).I32(1);
         const std::size_t at = b.Size();
         // A thousand Int32 values need 4000 bytes, and the stream holds just two of them.
         b.I32(1000).U8(8).I32(1).I32(2).End();
         return at;
       },
       "array of 1000 elements runs past the end of the stream"},
      {"object array over the element limit",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(16).I32(1);
         const std::size_t at = b.Size();
         // A null run fills the whole array with a five-byte record, so the stream's length cannot
         // bound the element count. The separate element limit has to catch this.
         b.I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End();
         return at;
       },
       "arrays hold more than 1048576 elements"},
      {"rectangular array over the element limit",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(7).I32(1).U8(2).I32(2);
         const std::size_t at = b.Size();
         // The product 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits, so the limit must
         // be checked on a wider result.
         b.I32(65536).I32(65536).U8(2).U8(10).End();
         return at;
       },
       "arrays hold more than 1048576 elements"},
      {"null run longer than the array",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(16).I32(1).I32(2);
         const std::size_t at = b.Size();
         // Record 13 keeps its count in one byte, record 14 in an Int32. The array has two slots,
         // so a run of three overflows it.
         b.U8(13).U8(3).End();
         return at;
       },
       "null run of 3 overflows the array (2 slots left)"},
      {"null run of none",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(16).I32(1).I32(2);
         const std::size_t at = b.Size();
         b.U8(14).I32(0).End();
         return at;
       },
       "invalid null run of 0"},
      {"null run as a member value",
       [](NrbfStreamBuilder& b) -> std::size_t {
         NrbfReaderOneMember(b, 2);
         // This is the class's library id; an Object member needs no extra type information before
         // it.
         b.I32(2);
         const std::size_t at = b.Size();
         b.U8(13).U8(2).End();
         return at;
       },
       "null run outside an array"},
      {"Boolean other than 0 or 1",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderPrimitiveMember(b, 1);
         b.U8(2).End();
         return at;
       },
       "invalid Boolean value 2"},
      {"DateTime past year 9999",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderPrimitiveMember(b, 13);
         // The top two bits of a DateTime hold its kind and the other 62 its ticks. Here the ticks
         // are all ones, far past the last valid date.
         b.I64(0x3FFFFFFFFFFFFFFF).End();
         return at;
       },
       "DateTime ticks out of range"},
      {"Decimal that is no number",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderPrimitiveMember(b, 5);
         // A Decimal is stored as text, and the exponent form is not accepted.
         b.Str("1e5").End();
         return at;
       },
       "invalid Decimal value"},
      {"Char that is no UTF-8",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderPrimitiveMember(b, 3);
         b.U8(0xFF).End();
         return at;
       },
       "invalid Char encoding"},
      {"Int32 cut short",
       [](NrbfStreamBuilder& b) -> std::size_t {
         const std::size_t at = NrbfReaderPrimitiveMember(b, 8);
         // Two of the four bytes are present; the offset is the start of the value, not the point
         // where the bytes run out.
         b.U8(1).U8(2);
         return at;
       },
       "unexpected end of stream reading a primitive value"},
      {"string member referring to an array",
       [](NrbfStreamBuilder& b) -> std::size_t {
         NrbfReaderOneMember(b, 1);
         b.I32(2);
         const std::size_t at = b.Size();
         // The target comes after the reference, so its type can be checked only later. The
         // reference to object 3 is still the place reported.
         b.U8(9).I32(3).U8(15).I32(3).I32(0).U8(8).End();
         return at;
       },
       "member a of C expects a string, found an array of Int32 (object 3)"},
      {"string array element referring to a class",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(17).I32(1).I32(1);
         const std::size_t at = b.Size();
         b.U8(9).I32(2).U8(2).I32(2).Str("X").I32(0).End();
         return at;
       },
       "element 0 of array 1 expects a string, found class X (object 2)"},
      {"typed primitive for a class member",
       [](NrbfStreamBuilder& b) -> std::size_t {
         NrbfReaderOneMember(b, 4);
         // The class name and library id complete the member's type; the second 2 is the library
         // of C itself.
         b.Str("D").I32(2).I32(2);
         const std::size_t at = b.Size();
         b.U8(8).U8(8).I32(5).End();
         return at;
       },
       "a typed primitive where class D is expected"},
      {"records nested too deep",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header();
         std::size_t at = 0;
         // Nests arrays of one element inside each other. The outermost counts as level 0, so
         // depth 64 is still accepted and depth 65 is the first to break the limit.
         for (int depth = 0; depth < 70; ++depth) {
           if (depth == 65) {
             at = b.Size();
           }
           b.U8(16).I32(depth + 1).I32(1);
         }
         return at;
       },
       "records nested deeper than 64 levels"},
      {"array of rank 0",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(7).I32(1).U8(0);
         const std::size_t at = b.Size();
         b.I32(0);
         return at;
       },
       "invalid array rank 0"},
      {"unknown array shape",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(7).I32(1);
         const std::size_t at = b.Size();
         b.U8(9);
         return at;
       },
       "invalid array shape 9"},
      {"message end inside an array",
       [](NrbfStreamBuilder& b) -> std::size_t {
         b.Header().U8(16).I32(1).I32(1);
         const std::size_t at = b.Size();
         // The array still waits for its single element, so the end marker is read as a value and
         // refused.
         b.End();
         return at;
       },
       "unexpected MessageEnd record"},
  };
}

TEST(NrbfReaderTest, MalformedStreamsGiveTheFaultAndItsOffset) {
  for (const NrbfReaderMalformedCase& test : NrbfReaderMalformedCases()) {
    NrbfStreamBuilder builder;
    const std::size_t offset = test.build(builder);
    const auto result = NrbfReader::Read(builder.Bytes());
    // Stops at a stream that was wrongly accepted, because the checks below read its error.
    ASSERT_FALSE(result.Ok()) << test.name;
    EXPECT_EQ(result.Error().message, test.message) << test.name;
    EXPECT_EQ(result.Error().offset, offset) << test.name << ": " << result.Error().ToString();
  }
}

TEST(NrbfReaderTest, LimitsOnSizeAndObjectCountHold) {
  NrbfStreamBuilder b;
  // An array of three strings makes four objects, as the array itself counts.
  b.Header().U8(17).I32(1).I32(3).U8(6).I32(2).Str("a").U8(6).I32(3).Str("b");
  // Marks the third string, which is the fourth object and so the first one over a limit of three.
  const std::size_t third = b.Size();
  b.U8(6).I32(4).Str("c").End();
  // Reading with the default limits first shows that the failures below come from the limits and
  // not from the bytes.
  ASSERT_TRUE(NrbfReader::Read(b.Bytes()).Ok());

  helperkit::NrbfReadLimits fewObjects;
  fewObjects.maxObjects = 3;
  auto result = NrbfReader::Read(b.Bytes(), fewObjects);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().ToString(), "at byte " + std::to_string(third) + ": more than 3 objects");

  helperkit::NrbfReadLimits small;
  // Ten bytes is less than the whole stream, and the message gives the full size, not a position
  // inside it.
  small.maxStreamBytes = 10;
  result = NrbfReader::Read(b.Bytes(), small);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().message,
            "stream of " + std::to_string(b.Size()) + " bytes exceeds the limit of 10 bytes");
}

// A stream using the forms another writer may choose where .NET's own choices differ: forward
// references, library records in front of nested records, system-class metadata reused by id,
// classes without member types (values as typed primitives), an array with a lower bound, a jagged
// array, and bytes after the end.
TEST(NrbfReaderTest, AcceptsEveryWellFormedLayout) {
  NrbfStreamBuilder b;
  b.Header();
  // 1: SystemClassWithMembersAndTypes "S" {first: class ref, second: class ref}.
  b.U8(4).I32(1).Str("S").I32(2).Str("first").Str("second").U8(3).U8(3).Str("Pair").Str("Pair");
  b.U8(9).I32(5);  // forward reference to the ClassWithId instance below
  // A library record in front of a nested (in-place) class record of another library.
  b.Library(20, "Other").U8(3).I32(-3).Str("Loose").I32(2).Str("n").Str("t").I32(20);
  b.U8(8).U8(8).I32(7);             // n: typed Int32
  // The bytes C3 A9 decode to (0x03 << 6) | 0x29 = 0xE9, the value checked through RawBits below.
  b.U8(8).U8(3).Raw({0xC3, 0xA9});  // t: typed Char U+00E9
  // 4: the system-class metadata of "Pair", then 5 reusing it by id.
  b.U8(4).I32(4).Str("Pair").I32(1).Str("items").U8(2);
  b.U8(9).I32(6);
  // Object 5 takes its member list from object 4, so just the value follows: a reference to array
  // 7, which is defined later.
  b.U8(1).I32(5).I32(4).U8(9).I32(7);
  // 6: a single-dimension array starting at 1; 7: a jagged array holding it.
  b.U8(7).I32(6).U8(3).I32(1).I32(2).I32(1).U8(0).U8(8).I32(10).I32(20);
  // The jagged array has two slots, a reference to array 6 and a null.
  b.U8(7).I32(7).U8(1).I32(1).I32(2).U8(7).U8(8).U8(9).I32(6).U8(10);
  // The two bytes after the end marker are not an error; the graph only counts them.
  b.End().Raw({0xDE, 0xAD});

  const auto result = NrbfReader::Read(b.Bytes());
  ASSERT_TRUE(result.Ok()) << result.Error().ToString();
  const NrbfGraph& graph = result.Value();
  EXPECT_EQ(graph.TrailingBytes(), 2u);
  const NrbfObject& root = *graph.Root();
  ASSERT_EQ(root.ClassName(), "S");
  EXPECT_TRUE(root.IsSystemClass());

  // Resolve also takes a member whose object was written in place, not just a reference.
  const NrbfObject* second = graph.Resolve(root.Members()[1].value);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ClassName(), "Loose");
  EXPECT_EQ(second->LibraryName(), "Other");
  EXPECT_TRUE(second->IsValueType()) << "written in place";
  EXPECT_EQ(second->Members()[0].value.AsInt32(), 7);
  EXPECT_EQ(second->Members()[0].type.primitive, NrbfPrimitiveType::Int32) << "type taken from the value";
  EXPECT_EQ(second->Members()[1].value.RawBits(), 0xE9u);

  const NrbfObject* first = graph.Resolve(root.Members()[0].value);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->StreamId(), 5);
  EXPECT_EQ(first->ClassName(), "Pair") << "ClassWithId of a system class";
  EXPECT_TRUE(first->IsSystemClass());
  const NrbfObject* jagged = graph.Resolve(first->Members()[0].value);
  ASSERT_NE(jagged, nullptr);
  ASSERT_EQ(jagged->Elements().size(), 2u);
  EXPECT_TRUE(jagged->Elements()[1].IsNull());
  const NrbfObject* bounded = graph.Resolve(jagged->Elements()[0]);
  ASSERT_NE(bounded, nullptr);
  EXPECT_EQ(bounded->LowerBounds(), std::vector<std::int32_t>{1});
  // Elements are stored from 0 whatever the lower bound, so position 1 is the stream's index 2.
  EXPECT_EQ(bounded->Elements()[1].AsInt32(), 20);

  // The graph writes back in .NET's layout and reads again to the same shape.
  const auto rewritten = helperkit::NrbfWriter::Write(graph);
  ASSERT_TRUE(rewritten.Ok()) << rewritten.Error().ToString();
  const auto again = NrbfReader::Read(rewritten.Value());
  ASSERT_TRUE(again.Ok()) << again.Error().ToString();
  EXPECT_EQ(again.Value().Root()->ClassName(), "S");
  // The source used a layout that the writer need not reproduce, so the comparison is between its
  // first and second output: writing what was read back must give identical bytes.
  const auto twice = helperkit::NrbfWriter::Write(again.Value());
  ASSERT_TRUE(twice.Ok());
  EXPECT_EQ(twice.Value(), rewritten.Value());
}

// Cutting a valid stream anywhere, or changing any one byte, gives a clean result: never a crash,
// and an error always names a place within the bytes it was given (the end, when they stop short).
TEST(NrbfReaderTest, EveryTruncationAndByteChangeIsHandled) {
  NrbfStreamBuilder b;
  b.Header().Library(2, "Lib").U8(5).I32(1).Str("C").I32(4).Str("n").Str("s").Str("list").Str("when");
  // Two of the four members are primitive, so two type bytes follow the binary types: Int32 for n
  // and DateTime for when. The library id ends the description.
  b.U8(0).U8(1).U8(2).U8(0).U8(8).U8(13).I32(2);
  b.I32(42).U8(6).I32(3).Str("text").U8(9).I32(4).I64(0x48D2A1C3B0000000);
  // The five slots are filled by a reference, a null run of two, a typed Double of 1.0 and a
  // single null.
  b.U8(16).I32(4).I32(5).U8(9).I32(3).U8(13).U8(2).U8(8).U8(6).Raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}).U8(10);
  b.End();
  const std::vector<std::uint8_t>& bytes = b.Bytes();
  ASSERT_TRUE(NrbfReader::Read(bytes).Ok()) << NrbfReader::Read(bytes).Error().ToString();

  // The full length is left out, so every cut lacks at least the end marker and must fail.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const auto result = NrbfReader::Read(cut);
    ASSERT_FALSE(result.Ok()) << "cut at " << length;
    // Equality is allowed, because a stream that stops short is reported at its end.
    EXPECT_LE(result.Error().offset, length) << result.Error().ToString();
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Five replacement values per position keep the run short while covering zero, one, both sides
    // of the top bit and all bits set.
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0x7F}, std::uint8_t{0x80},
                               std::uint8_t{0xFF}}) {
      std::vector<std::uint8_t> changed = bytes;
      changed[at] = value;
      const auto result = NrbfReader::Read(changed);
      // A changed byte can still leave a valid stream, for example inside a string's text, so
      // success is accepted and only the errors are examined.
      if (!result.Ok()) {
        EXPECT_LE(result.Error().offset, changed.size()) << result.Error().ToString();
      }
    }
  }
}

}  // namespace
