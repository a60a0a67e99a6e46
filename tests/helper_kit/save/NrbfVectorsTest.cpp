/*
 * Checks the stream reader, the writer and the list codec against streams that .NET runtimes
 * wrote. Each test loads streams by file name through the fixture and compares values, references
 * or written bytes with known ones. The fixture keeps the raw bytes of the last stream that
 * loaded, so a byte comparison must come before the next Load call. Without the shared folder the
 * tests are skipped, so a run with no failures may have checked nothing here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "helper_kit/save/NrbfListCodec.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"
#include "tests/helper_kit/save/NrbfStreamBuilder.h"

// Streams written by .NET Framework and .NET Core, read in place from the shared folder.
namespace {

using helperkit::NrbfGraph;
using helperkit::NrbfListCodec;
using helperkit::NrbfObject;
using helperkit::NrbfReader;

// gtest builds a new fixture for each test, so m_bytes starts empty and nothing carries over from
// one test to the next.
class NrbfVectorsTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so the tests can take the folder
  // for granted.
  void SetUp() override {
    if (!std::filesystem::is_directory(pftest::NrbfVectorsDir())) {
      GTEST_SKIP() << "no stream vectors at " << pftest::NrbfVectorsDir();
    }
  }

  // Reads a vector and checks that the whole stream up to its message end was consumed.
  NrbfGraph Load(const std::string& name) {
    // The checks in this method are EXPECT because gtest's ASSERT macros return without a value
    // and do not compile in a function that returns a graph. After a failure an empty graph goes
    // back, and callers test its root against null before they go on.
    const auto bytes = pftest::ReadFileBytes(pftest::NrbfVectorsDir() / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    if (!bytes) {
      return {};
    }
    auto graph = NrbfReader::Read(*bytes);
    // gtest evaluates the streamed message only when the check fails, so Error() is not called on
    // a good result.
    EXPECT_TRUE(graph.Ok()) << name << ": " << graph.Error().ToString();
    if (!graph) {
      return {};
    }
    // Set only after a successful parse: a failed load leaves the bytes of the stream before it.
    m_bytes = *bytes;
    return std::move(graph).Value();
  }

  std::vector<std::uint8_t> m_bytes;
};

// Every vector parses to its end, and our writer lays the graph out exactly as the .NET runtime did:
// the same records, ids, metadata reuse and null runs.
TEST_F(NrbfVectorsTest, EveryStreamParsesAndWritesBackByteForByte) {
  struct Vector {
    const char* file;
    const char* root;
    // Bytes in the file after the stream's end. The reader must accept and count them, not fail on
    // them.
    std::size_t trailing;
  };
  const Vector vectors[] = {
      {"tvarney_game_data.dat", "class TestData.GameData", 0},
      {"tvarney_primitives.dat", "class TestData.Primitives", 2669},
      {"tvarney_primitive_arrays.dat", "class TestData.PrimitiveArrays", 375},
      {"tvarney_string_array.dat", "an array of a string", 0},
      {"dotnet_netfx461_list_int_1to5.bin",
       "class System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       0},
      {"dotnet_netfx461_list_int_empty.bin",
       "class System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       0},
      {"dotnet_netcore20_list_int_1to5.bin",
       "class System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       0},
      {"dotnet_netfx461_datetime_1990-11-23.bin", "class System.DateTime", 0},
      {"dotnet_netfx461_dictionary_int_string.bin",
       "class System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, "
       "Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       0},
  };
  // This pass pins root type and trailing count by hand. The pass over the folder below needs no
  // expected values, because each stream is its own expected output.
  for (const Vector& vector : vectors) {
    const NrbfGraph graph = Load(vector.file);
    ASSERT_NE(graph.Root(), nullptr) << vector.file;
    EXPECT_EQ(graph.Root()->Describe(), vector.root) << vector.file;
    EXPECT_EQ(graph.TrailingBytes(), vector.trailing) << vector.file;
  }
  // Every stream in the folder, also any added later.
  for (const auto& entry : std::filesystem::directory_iterator(pftest::NrbfVectorsDir())) {
    // Markdown notes may share the folder. Any other entry is taken for a stream and fails the
    // test if it does not parse.
    if (entry.path().extension() == ".md") {
      continue;
    }
    const std::string file = entry.path().filename().string();
    const NrbfGraph graph = Load(file);
    ASSERT_NE(graph.Root(), nullptr) << file;
    const auto written = helperkit::NrbfWriter::Write(graph);
    ASSERT_TRUE(written.Ok()) << file << ": " << written.Error().ToString();
    // The writer's output stops where the stream ends, so trailing bytes are cut off before
    // comparing: for tvarney_primitives.dat the last 2669 bytes are left out.
    const std::vector<std::uint8_t> stream(
        m_bytes.begin(), m_bytes.end() - static_cast<std::ptrdiff_t>(graph.TrailingBytes()));
    EXPECT_EQ(written.Value(), stream) << file;
  }
}

TEST_F(NrbfVectorsTest, ListsOfBothRuntimesReadAlike) {
  for (const char* file : {"dotnet_netfx461_list_int_1to5.bin", "dotnet_netcore20_list_int_1to5.bin"}) {
    const NrbfGraph graph = Load(file);
    ASSERT_NE(graph.Root(), nullptr);
    // The codec reads a list from a value, as it would from a member, so the root is wrapped in a
    // reference to its own index.
    const auto list =
        NrbfListCodec::ReadInt32List(graph, helperkit::NrbfValue::Reference(graph.RootIndex()), "list", 0);
    ASSERT_TRUE(list.Ok()) << file << ": " << list.Error().ToString();
    ASSERT_TRUE(list.Value().has_value());
    EXPECT_EQ(list.Value()->Items(), (std::vector<std::int32_t>{1, 2, 3, 4, 5})) << file;
    // A .NET list grows its array from 0 to 4 to 8 slots, so five single adds leave a capacity of
    // 8 and raise the version to 5. Both come from the stream, not from the item count.
    EXPECT_EQ(list.Value()->Capacity(), 8) << file;
    EXPECT_EQ(list.Value()->Version(), 5) << file;
  }
  // The temporary graph lives until the end of this statement, long enough for the pointer that
  // Root() returns.
  EXPECT_TRUE(Load("dotnet_netfx461_list_int_1to5.bin").Root()->IsSystemClass());
  const NrbfGraph core = Load("dotnet_netcore20_list_int_1to5.bin");
  EXPECT_FALSE(core.Root()->IsSystemClass()) << ".NET Core names mscorlib in a library record";
  EXPECT_EQ(core.Root()->LibraryName(), NrbfListCodec::kSystemLibrary);

  const NrbfGraph empty = Load("dotnet_netfx461_list_int_empty.bin");
  const auto list =
      NrbfListCodec::ReadInt32List(empty, helperkit::NrbfValue::Reference(empty.RootIndex()), "list", 0);
  ASSERT_TRUE(list.Ok() && list.Value().has_value());
  EXPECT_TRUE(list.Value()->Empty());
  EXPECT_EQ(list.Value()->Capacity(), 0);
}

TEST_F(NrbfVectorsTest, PrimitivesKeepTheirValues) {
  const NrbfGraph primitives = Load("tvarney_primitives.dat");
  ASSERT_NE(primitives.Root(), nullptr);
  const NrbfObject& root = *primitives.Root();
  ASSERT_EQ(root.Members().size(), 14u);
  EXPECT_EQ(root.FindMember("bool_v")->value.AsBoolean(), true);
  EXPECT_EQ(root.FindMember("byte_v")->value.RawBits(), 75u);
  // The comparison works because RawBits holds small signed types sign-extended to 64 bits.
  // Zero-extended, -39 would come back as 217.
  EXPECT_EQ(static_cast<std::int64_t>(root.FindMember("sbyte_v")->value.RawBits()), -39);
  EXPECT_EQ(static_cast<std::int64_t>(root.FindMember("short_v")->value.RawBits()), -30754);
  // The top bit of 0x8799C863 is set, so the Int32 is negative: -2019964829.
  EXPECT_EQ(root.FindMember("int_v")->value.AsInt32(), static_cast<std::int32_t>(0x8799C863u));
  // Compared as text because the number has 28 digits, far more than a double can keep.
  EXPECT_EQ(root.FindMember("decimal_v")->value.DecimalText(), "4310865659943.575646355933126");
  const auto date = root.FindMember("datetime_v")->value.AsDateTime();
  ASSERT_TRUE(date.has_value());
  // The kind sits in the top two bits. The cast to unsigned matters: shifting the negative signed
  // value would give -2, not 2.
  EXPECT_EQ(static_cast<std::uint64_t>(*date) >> 62, 2u) << "kind Local";
  // In ticks of 100 ns, so about 32.4 seconds.
  EXPECT_EQ(root.FindMember("timespan_v")->value.RawBits(), 324161010u);

  const NrbfGraph arrays = Load("tvarney_primitive_arrays.dat");
  ASSERT_NE(arrays.Root(), nullptr);
  for (const helperkit::NrbfMember& member : arrays.Root()->Members()) {
    // An array member holds a reference, not the elements, so it has to be resolved through the
    // graph that owns the array.
    const NrbfObject* array = arrays.Resolve(member.value);
    ASSERT_NE(array, nullptr) << member.name;
    EXPECT_EQ(array->Elements().size(), 5u) << member.name;
  }
  EXPECT_EQ(arrays.Resolve(arrays.Root()->FindMember("ints")->value)->Elements()[4].AsInt32(), 4);

  const NrbfGraph date1990 = Load("dotnet_netfx461_datetime_1990-11-23.bin");
  ASSERT_NE(date1990.Root(), nullptr);
  // A DateTime that is itself the root is an object with a ticks member, read here as a plain
  // Int64 without kind bits.
  const auto expected = engine::DateTime::FromParts(1990, 11, 23);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(date1990.Root()->FindMember("ticks")->value.AsInt64(), expected->Ticks());
}

TEST_F(NrbfVectorsTest, SharedStringsAndNullRunsResolve) {
  const NrbfGraph graph = Load("tvarney_string_array.dat");
  ASSERT_NE(graph.Root(), nullptr);
  const std::vector<helperkit::NrbfValue>& items = graph.Root()->Elements();
  ASSERT_EQ(items.size(), 9u);
  // nullptr stands for a null element and "" for an empty string object; the two must stay apart.
  // Slots 4 to 6 form a run of three nulls, so a miscounted run would shift the texts after it.
  const char* texts[] = {"Hello World", "This is a test string", nullptr, "", nullptr, nullptr,
                         nullptr,       "Hello World",           ""};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (texts[i] == nullptr) {
      EXPECT_TRUE(items[i].IsNull()) << i;
      continue;
    }
    ASSERT_NE(graph.Resolve(items[i]), nullptr) << i;
    EXPECT_EQ(graph.Resolve(items[i])->Text(), texts[i]) << i;
  }
  EXPECT_EQ(items[7].ReferenceIndex(), items[0].ReferenceIndex()) << "one string object, referred to twice";
}

TEST_F(NrbfVectorsTest, NestedStructsAndListsOfClassesResolve) {
  const NrbfGraph graph = Load("tvarney_game_data.dat");
  ASSERT_NE(graph.Root(), nullptr);
  const NrbfObject* map = graph.Resolve(graph.Root()->FindMember("map")->value);
  ASSERT_NE(map, nullptr);
  const NrbfObject* tiles = graph.Resolve(map->FindMember("tiles")->value);
  ASSERT_NE(tiles, nullptr);
  // The 10 by 10 array is held as one flat list of 100 elements.
  EXPECT_EQ(tiles->Lengths(), (std::vector<std::int32_t>{10, 10}));
  ASSERT_EQ(tiles->Elements().size(), 100u);
  const NrbfObject* tile = graph.Resolve(tiles->Elements()[0]);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->ClassName(), "TestData.Tile");
  EXPECT_TRUE(tile->IsValueType());
  EXPECT_LT(tile->StreamId(), 0) << ".NET numbers structs negatively";

  const auto entities = NrbfListCodec::Read(graph, graph.Root()->FindMember("entities")->value,
                                            "TestData.Entity", "entities", 0);
  ASSERT_TRUE(entities.Ok()) << entities.Error().ToString();
  ASSERT_TRUE(entities.Value().has_value());
  // The list's size and its array's length differ: two entities sit in four slots, and the unused
  // slot 3 must read as null.
  EXPECT_EQ(entities.Value()->size, 2);
  EXPECT_EQ(entities.Value()->Capacity(), 4);
  EXPECT_TRUE(entities.Value()->items->Elements()[3].IsNull());
  const NrbfObject* entity = graph.Resolve(entities.Value()->items->Elements()[0]);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->ClassName(), "TestData.Entity");
}

}  // namespace
