/*
 * Checks the writer in three ways: by reading its output back, by comparing it with streams built
 * byte by byte, and by the error text for graphs it must refuse. Objects live in a graph and refer
 * to each other by index, so most tests add the objects first, set the root and then write. The
 * hand-built streams fix record order, ids and null runs, which a round trip alone would not
 * prove, since reader and writer could share a mistake.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "helper_kit/save/NrbfBytes.h"
#include "helper_kit/save/NrbfListCodec.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"
#include "tests/helper_kit/save/NrbfStreamBuilder.h"

namespace {

using helperkit::NrbfBytes;
using helperkit::NrbfGraph;
using helperkit::NrbfObject;
using helperkit::NrbfPrimitiveType;
using helperkit::NrbfTypeInfo;
using helperkit::NrbfValue;
using helperkit::NrbfWriter;

NrbfTypeInfo NrbfWriterTestPrimitive(NrbfPrimitiveType type) {
  return NrbfTypeInfo::Primitive(type);
}

// A graph with a value of every kind: every primitive type, strings (one shared), a typed primitive in
// an object member, a null, a struct written in place, a second instance of the root's class
// (metadata reuse), a cycle back to the root and arrays of primitives, strings and objects.
NrbfGraph NrbfWriterTestRichGraph() {
  // The order of steps matters: objects that others refer to are added first, because a reference
  // needs an index. The root takes part in a cycle, so its index is reserved early and its content
  // is put in last.
  NrbfGraph graph;
  // The last character takes two bytes in UTF-8, so the text has 8 characters but 9 bytes, and a
  // length counted in characters would cut it short.
  const NrbfValue shared = graph.AddReference(NrbfObject::MakeString("shared \xC3\xA9"));
  NrbfObject point = NrbfObject::MakeClass("Lib.Point", "Lib");
  point.SetValueType(true);
  point.AddMember("x", NrbfWriterTestPrimitive(NrbfPrimitiveType::Single), NrbfValue::Single(1.5f));
  const NrbfValue pointRef = graph.AddReference(std::move(point));
  const NrbfValue numbers =
      graph.AddReference(NrbfObject::MakeArray(NrbfWriterTestPrimitive(NrbfPrimitiveType::Int64),
                                               {NrbfValue::Int64(-1), NrbfValue::Int64(1LL << 40)}));
  // The two nulls side by side exercise a null run, and the same string on both sides must come
  // back as one object.
  const NrbfValue names = graph.AddReference(
      NrbfObject::MakeArray(NrbfTypeInfo::String(), {shared, NrbfValue::Null(), NrbfValue::Null(), shared}));
  // A placeholder without members. It fixes the root's index so that the array below and the child
  // can refer to the root before it is complete.
  const std::size_t rootIndex = graph.Add(NrbfObject::MakeClass("Lib.Node", "Lib"));
  NrbfObject child = NrbfObject::MakeClass("Lib.Node", "Lib");
  const NrbfValue things = graph.AddReference(NrbfObject::MakeArray(
      NrbfTypeInfo::Object(), {NrbfValue::Reference(rootIndex), NrbfValue::Double(0.25), NrbfValue::Null()}));

  // The unsigned values lie above the signed maximum of their width, such as 200 for a byte and
  // 60000 for 16 bits, so a mix-up of signs would show. The decimal keeps its trailing zero only
  // if its text survives as it is. The DateTime has 01 in its top two bits, so its kind must
  // survive along with its ticks.
  const std::pair<NrbfPrimitiveType, NrbfValue> primitives[] = {
      {NrbfPrimitiveType::Boolean, NrbfValue::Boolean(true)},
      {NrbfPrimitiveType::Byte, NrbfValue::Byte(200)},
      {NrbfPrimitiveType::SByte, NrbfValue::SByte(-100)},
      {NrbfPrimitiveType::Char, NrbfValue::Char(u'\u20AC')},
      {NrbfPrimitiveType::Int16, NrbfValue::Int16(-30000)},
      {NrbfPrimitiveType::UInt16, NrbfValue::UInt16(60000)},
      {NrbfPrimitiveType::Int32, NrbfValue::Int32(-2000000000)},
      {NrbfPrimitiveType::UInt32, NrbfValue::UInt32(4000000000u)},
      {NrbfPrimitiveType::Int64, NrbfValue::Int64(-9000000000000000000LL)},
      {NrbfPrimitiveType::UInt64, NrbfValue::UInt64(18000000000000000000ULL)},
      {NrbfPrimitiveType::Single, NrbfValue::Single(-0.1f)},
      {NrbfPrimitiveType::Double, NrbfValue::Double(6.02214076e23)},
      {NrbfPrimitiveType::Decimal, NrbfValue::Decimal("-12.50")},
      {NrbfPrimitiveType::TimeSpan, NrbfValue::TimeSpan(-36000000000LL)},
      {NrbfPrimitiveType::DateTime, NrbfValue::DateTime(static_cast<std::int64_t>(0x48D2A1C3B0000000ULL))},
  };
  // Built apart from the graph and moved into the reserved slot at the end.
  NrbfObject root = NrbfObject::MakeClass("Lib.Node", "Lib");
  for (const auto& [type, value] : primitives) {
    std::string name = "p";
    name.append(helperkit::NrbfPrimitiveTypeName(type));
    root.AddMember(name, NrbfWriterTestPrimitive(type), value);
  }
  // The members typed as Object are the special ones: "boxed" holds an Int32 that its declared
  // type does not reveal, so the stream has to carry the type with the value.
  root.AddMember("name", NrbfTypeInfo::String(), shared)
      .AddMember("alias", NrbfTypeInfo::String(), shared)
      .AddMember("boxed", NrbfTypeInfo::Object(), NrbfValue::Int32(7))
      .AddMember("nothing", NrbfTypeInfo::Object(), NrbfValue::Null())
      .AddMember("point", NrbfTypeInfo::Class("Lib.Point", "Lib"), pointRef)
      .AddMember("numbers", NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType::Int64), numbers)
      .AddMember("names", NrbfTypeInfo::StringArray(), names)
      .AddMember("things", NrbfTypeInfo::ObjectArray(), things);
  // The copied values include the references, so the child shares the root's strings, arrays and
  // point. Copying also gives both objects the same members in the same order, which reuse of the
  // class metadata depends on.
  child.Members() = root.Members();
  const NrbfValue childRef = graph.AddReference(std::move(child));
  root.AddMember("next", NrbfTypeInfo::Class("Lib.Node", "Lib"), childRef);
  // The child has been moved into the graph, so it is changed there. Adding "next" last to both
  // objects keeps their layouts equal and closes the cycle from root to child to root.
  graph.At(childRef.ReferenceIndex())
      .AddMember("next", NrbfTypeInfo::Class("Lib.Node", "Lib"), NrbfValue::Reference(rootIndex));
  // Assigning to the slot keeps the index, so the references made to the placeholder now reach the
  // finished root.
  graph.At(rootIndex) = std::move(root);
  graph.SetRoot(rootIndex);
  return graph;
}

TEST(NrbfWriterTest, EveryKindOfValueRoundTrips) {
  const NrbfGraph graph = NrbfWriterTestRichGraph();
  const auto bytes = NrbfBytes::ObjectToByteArray(graph);
  ASSERT_TRUE(bytes.Ok()) << bytes.Error().ToString();
  const auto read = NrbfBytes::ByteArrayToObject(bytes.Value());
  ASSERT_TRUE(read.Ok()) << read.Error().ToString();
  const NrbfGraph& back = read.Value();
  const NrbfObject& root = *back.Root();
  const NrbfObject& original = *graph.Root();
  ASSERT_EQ(root.Members().size(), original.Members().size());
  for (std::size_t i = 0; i < root.Members().size(); ++i) {
    EXPECT_EQ(root.Members()[i].name, original.Members()[i].name);
    EXPECT_EQ(root.Members()[i].type, original.Members()[i].type) << root.Members()[i].name;
    // References are left out because an index has meaning only within its own graph, and the
    // reader may number objects differently. The checks below resolve them instead.
    if (original.Members()[i].value.IsPrimitive() || original.Members()[i].value.IsNull()) {
      EXPECT_EQ(root.Members()[i].value, original.Members()[i].value) << root.Members()[i].name;
    }
  }
  // Equal references mean the same object, so this fails if the string was written out twice.
  EXPECT_EQ(root.FindMember("name")->value, root.FindMember("alias")->value) << "one shared string";
  EXPECT_EQ(back.Resolve(root.FindMember("name")->value)->Text(), "shared \xC3\xA9");
  const NrbfObject* point = back.Resolve(root.FindMember("point")->value);
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->IsValueType());
  EXPECT_EQ(point->Members()[0].value.AsSingle(), 1.5f);
  const NrbfObject* names = back.Resolve(root.FindMember("names")->value);
  ASSERT_EQ(names->Elements().size(), 4u);
  EXPECT_TRUE(names->Elements()[1].IsNull() && names->Elements()[2].IsNull());
  // The last element lies behind the null run, so it also shows that the run was counted
  // correctly.
  EXPECT_EQ(names->Elements()[3], root.FindMember("name")->value);
  const NrbfObject* child = back.Resolve(root.FindMember("next")->value);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->ClassName(), "Lib.Node");
  EXPECT_EQ(child->FindMember("next")->value.ReferenceIndex(), back.RootIndex()) << "the cycle closes";
  const NrbfObject* things = back.Resolve(root.FindMember("things")->value);
  EXPECT_EQ(things->Elements()[0].ReferenceIndex(), back.RootIndex());
  EXPECT_EQ(things->Elements()[1].AsDouble(), 0.25);
  EXPECT_EQ(things->Elements()[2], NrbfValue::Null());

  // Writing the graph that was read covers what the checks above leave out, such as the child's
  // own values.
  const auto again = NrbfWriter::Write(back);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.Value(), bytes.Value()) << "writing what was read gives the same stream";
}

TEST(NrbfWriterTest, NullRunsTakeTheShortestRecord) {
  struct Run {
    std::size_t nulls;
    std::vector<std::uint8_t> record;
  };
  // The counts sit on the borders between the record forms. One null takes a single byte; 2 to 255
  // take a one-byte count; 256 no longer fits and takes a four-byte count, low byte first: 00 01
  // 00 00. Two nulls would also fit in two bytes as single records, but the run form is the one
  // expected.
  const Run runs[] = {
      {1, {0x0A}}, {2, {0x0D, 0x02}}, {255, {0x0D, 0xFF}}, {256, {0x0E, 0x00, 0x01, 0x00, 0x00}}};
  for (const Run& run : runs) {
    NrbfGraph graph;
    // The vector holds default-constructed values, which count as nulls.
    graph.SetRoot(
        graph.Add(NrbfObject::MakeArray(NrbfTypeInfo::Object(), std::vector<NrbfValue>(run.nulls))));
    const auto bytes = NrbfWriter::Write(graph);
    ASSERT_TRUE(bytes.Ok());
    pftest::NrbfStreamBuilder expected;
    // The header names object 1 as root, and the array record carries that id and then its length.
    // The length counts the nulls even though they share one record.
    expected.Header().U8(16).I32(1).I32(static_cast<std::int32_t>(run.nulls));
    for (std::uint8_t byte : run.record) {
      expected.U8(byte);
    }
    expected.End();
    EXPECT_EQ(bytes.Value(), expected.Bytes()) << run.nulls << " nulls";
  }
}

// The layout .NET Framework writes for `new List<int> {1, 2, 3, 4, 5}`.
TEST(NrbfWriterTest, ListsAreLaidOutAsDotNetLaysThemOut) {
  NrbfGraph graph;
  const NrbfValue list =
      helperkit::NrbfListCodec::AddInt32List(graph, helperkit::GrowableList<std::int32_t>({1, 2, 3, 4, 5}));
  graph.SetRoot(list.ReferenceIndex());
  const auto bytes = NrbfWriter::Write(graph);
  ASSERT_TRUE(bytes.Ok());
  pftest::NrbfStreamBuilder expected;
  // A system class record has no library id, so the stream holds no library record and the ids
  // start with the list as 1 and its array as 2.
  expected.Header().U8(4).I32(1).Str(
      helperkit::NrbfListCodec::ListClassName("System.Int32", helperkit::NrbfListCodec::kSystemLibrary));
  // The first three numbers of Raw are the kinds of the three members, a primitive array and two
  // primitives. The other three give the primitive type of each, Int32.
  expected.I32(3).Str("_items").Str("_size").Str("_version").Raw({7, 0, 0, 8, 8, 8});
  // The member values: a reference to object 2, which has not appeared yet, then size 5 and
  // version 5.
  expected.U8(9).I32(2).I32(5).I32(5);
  // The array follows the list that refers to it. It is written at its full capacity of 8, so
  // three zeros come after the five items.
  expected.U8(15).I32(2).I32(8).U8(8);
  for (std::int32_t value : {1, 2, 3, 4, 5, 0, 0, 0}) {
    expected.I32(value);
  }
  expected.End();
  EXPECT_EQ(bytes.Value(), expected.Bytes());
}

// A struct has no identity: each occurrence is its own record in place, numbered negatively, and the
// second names the first's metadata.
TEST(NrbfWriterTest, ValueTypesAreWrittenInPlaceWhereverTheyOccur) {
  NrbfGraph graph;
  NrbfObject point = NrbfObject::MakeClass("P", "Lib");
  point.SetValueType(true);
  point.AddMember("x", NrbfWriterTestPrimitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(3));
  // Both members below receive this same reference, so the graph holds one point although the
  // stream must hold two.
  const NrbfValue pointRef = graph.AddReference(std::move(point));
  NrbfObject root = NrbfObject::MakeClass("R", "Lib");
  root.AddMember("a", NrbfTypeInfo::Class("P", "Lib"), pointRef)
      .AddMember("b", NrbfTypeInfo::Class("P", "Lib"), pointRef);
  graph.SetRoot(graph.Add(std::move(root)));
  const auto bytes = NrbfWriter::Write(graph);
  ASSERT_TRUE(bytes.Ok());

  pftest::NrbfStreamBuilder expected;
  // The library record comes before the class that names it and takes id 2 from the same numbering
  // as the objects.
  expected.Header().Library(2, "Lib").U8(5).I32(1).Str("R").I32(2).Str("a").Str("b").Raw({4, 4});
  // For each of the two members comes its class name and library id; the last number is the
  // library id of R itself.
  expected.Str("P").I32(2).Str("P").I32(2).I32(2);
  // The first struct stands where the value of member a belongs, with its full metadata, and its
  // id -3 carries on the count after 1 and 2.
  expected.U8(5).I32(-3).Str("P").I32(1).Str("x").U8(0).U8(8).I32(2).I32(3);
  // The second struct has its own id, -4, and names -3 for its metadata, so only the value 3
  // follows.
  expected.U8(1).I32(-4).I32(-3).I32(3);
  expected.End();
  EXPECT_EQ(bytes.Value(), expected.Bytes());

  const auto back = NrbfBytes::ByteArrayToObject(bytes.Value());
  ASSERT_TRUE(back.Ok()) << back.Error().ToString();
  const NrbfObject& readRoot = *back.Value().Root();
  // Sharing is lost on the way: one point in the written graph becomes two objects in the one read
  // back.
  EXPECT_NE(readRoot.Members()[0].value, readRoot.Members()[1].value) << "two copies";
  EXPECT_EQ(back.Value().Resolve(readRoot.Members()[1].value)->Members()[0].value.AsInt32(), 3);
}

// A rectangular array with a zero length holds nothing, whatever its other lengths: the writer
// must agree with the reader, which takes such an array (a fuzzed stream found one it refused).
TEST(NrbfWriterTest, AnEmptyRectangularArrayRoundTrips) {
  const std::vector<std::vector<std::int32_t>> shapes = {{10, 0}, {0, 10}, {3, 0, 5}, {0}};
  for (const std::vector<std::int32_t>& lengths : shapes) {
    // Gives each shape its own number in failure output: {10, 0} is 210, {0, 10} is 200, {3, 0, 5}
    // is 303 and {0} is 100.
    SCOPED_TRACE(lengths.size() * 100 + static_cast<size_t>(lengths[0]));
    NrbfGraph graph;
    graph.SetRoot(graph.Add(NrbfObject::MakeArray(NrbfWriterTestPrimitive(NrbfPrimitiveType::Int32),
                                                  helperkit::NrbfArrayShape::Rectangular, lengths, {}, {})));
    const auto bytes = NrbfWriter::Write(graph);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error().ToString();
    const auto read = helperkit::NrbfReader::Read(bytes.Value());
    ASSERT_TRUE(read.Ok()) << read.Error().ToString();
    ASSERT_NE(read.Value().Root(), nullptr);
    // The lengths must survive as well as the emptiness: {10, 0} and {0, 10} both hold nothing but
    // are different arrays.
    EXPECT_EQ(read.Value().Root()->Lengths(), lengths);
    EXPECT_TRUE(read.Value().Root()->Elements().empty());
  }
}

TEST(NrbfWriterTest, GraphsThatCannotBeWrittenGiveAnError) {
  struct Broken {
    const char* name;
    NrbfGraph graph;
    // The whole error text is compared, so rewording a message in the writer means changing it
    // here too.
    std::string message;
  };
  std::vector<Broken> cases;
  cases.push_back({"no root", NrbfGraph(), "the graph has no root object"});

  // The root lands at index 0 of its graph, so a reference to 1 means the next object added.
  const auto oneMember = [](NrbfTypeInfo type, NrbfValue value) {
    NrbfGraph graph;
    NrbfObject root = NrbfObject::MakeClass("C", "Lib");
    root.AddMember("a", std::move(type), std::move(value));
    graph.SetRoot(graph.Add(std::move(root)));
    return graph;
  };
  cases.push_back({"reference outside", oneMember(NrbfTypeInfo::Object(), NrbfValue::Reference(99)),
                   "member a of C refers to object index 99, outside the graph"});
  cases.push_back({"wrong primitive",
                   oneMember(NrbfWriterTestPrimitive(NrbfPrimitiveType::Int32), NrbfValue::Boolean(true)),
                   "member a of C expects Int32, holds a Boolean value"});
  // The reference to index 1 is made before that object exists; adding D on the next line gives it
  // a target of the wrong kind.
  NrbfGraph wrongTarget = oneMember(NrbfTypeInfo::String(), NrbfValue::Reference(1));
  wrongTarget.Add(NrbfObject::MakeClass("D", "Lib"));
  cases.push_back({"string member to a class", std::move(wrongTarget),
                   "member a of C expects a string, refers to class D"});
  // Lengths of 2 by 2 call for four elements, but three are given.
  NrbfGraph badArray;
  badArray.SetRoot(badArray.Add(NrbfObject::MakeArray(
      NrbfWriterTestPrimitive(NrbfPrimitiveType::Int32), helperkit::NrbfArrayShape::Rectangular, {2, 2}, {},
      {NrbfValue::Int32(1), NrbfValue::Int32(2), NrbfValue::Int32(3)})));
  cases.push_back({"lengths and elements disagree", std::move(badArray),
                   "an array of Int32: its lengths do not match its 3 elements"});
  // V is the first object and refers to its own index 0. A struct is written in place, so
  // following it would never end, and the depth limit has to stop it. The same cycle between
  // reference types is allowed, as the rich graph above shows. The error names the inner member,
  // not the one in H.
  NrbfGraph loop;
  NrbfObject self = NrbfObject::MakeClass("V", "Lib");
  self.SetValueType(true);
  self.AddMember("self", NrbfTypeInfo::Class("V", "Lib"), NrbfValue::Reference(0));
  loop.Add(std::move(self));
  NrbfObject holder = NrbfObject::MakeClass("H", "Lib");
  holder.AddMember("v", NrbfTypeInfo::Class("V", "Lib"), NrbfValue::Reference(0));
  loop.SetRoot(loop.Add(std::move(holder)));
  cases.push_back({"struct containing itself", std::move(loop),
                   "member self of V: value types nested deeper than 64 levels"});

  for (const Broken& test : cases) {
    const auto result = NrbfWriter::Write(test.graph);
    // Fatal because Error() is read next, which makes sense only for a failed result.
    ASSERT_FALSE(result.Ok()) << test.name;
    EXPECT_EQ(result.Error().ToString(), test.message) << test.name;
  }
}

}  // namespace
