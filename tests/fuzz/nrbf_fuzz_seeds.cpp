// Writes seed streams for the reader fuzzer into the folder given: save records our writer makes,
// from a fresh record to a long game, and a few generic graphs with every kind of value.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/SaveDataCodec.h"
#include "helper_kit/save/NrbfWriter.h"

namespace {

// Fills a record by a fixed pattern, so the same arguments give the same seed. With levels 3 and
// skins 2, the level index is 1, the skins are 0 and 2, and the levels are {0, 0, true}, {10, 1,
// false} and {20, 2, true}.
game::SaveData NrbfSeedsLongGame(int levels, int skins) {
  game::SaveData d;
  d.m_levelIndex = levels / 2;
  d.m_coins = -1234567;
  d.m_timeLastDailyRewardUnlocked = 639030528000000000LL | (1LL << 62);
  // The lists are optional and start out absent, so each has to be created before anything is
  // added.
  d.m_unlockedSkinIndices.emplace();
  d.m_skinRVWatchCounts.emplace();
  for (int i = 0; i < skins; ++i) {
    d.m_unlockedSkinIndices->Add(i * 2);
    d.m_skinRVWatchCounts->Add(i % 3);
  }
  d.m_levels.emplace();
  for (int i = 0; i < levels; ++i) {
    d.m_levels->Add({i * 10, i % 4, i % 2 == 0});
  }
  return d;
}

helperkit::NrbfGraph NrbfSeedsGeneric() {
  using helperkit::NrbfObject;
  using helperkit::NrbfPrimitiveType;
  using helperkit::NrbfTypeInfo;
  using helperkit::NrbfValue;
  helperkit::NrbfGraph graph;
  // This reference is used twice, as the root's name and as the first array element, so the graph
  // has a shared object.
  const NrbfValue text = graph.AddReference(NrbfObject::MakeString("text"));
  NrbfObject point = NrbfObject::MakeClass("Seed.Point", "Seed");
  point.SetValueType(true);
  point.AddMember("x", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Single), NrbfValue::Single(0.5f));
  const NrbfValue pointRef = graph.AddReference(std::move(point));
  // Mixes a reference, two nulls in a row and several primitive types in one object array, where
  // each element carries its own type.
  const NrbfValue objects = graph.AddReference(NrbfObject::MakeArray(
      NrbfTypeInfo::Object(), {text, NrbfValue::Null(), NrbfValue::Null(), NrbfValue::Decimal("-1.25"),
                               NrbfValue::Char(u'\u00E9'), NrbfValue::DateTime(5), NrbfValue::TimeSpan(-7)}));
  NrbfObject root = NrbfObject::MakeClass("Seed.Root", "Seed");
  root.AddMember("name", NrbfTypeInfo::String(), text)
      .AddMember("point", NrbfTypeInfo::Class("Seed.Point", "Seed"), pointRef)
      .AddMember("objects", NrbfTypeInfo::ObjectArray(), objects)
      .AddMember("flag", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean), NrbfValue::Boolean(true))
      .AddMember("big", NrbfTypeInfo::Primitive(NrbfPrimitiveType::UInt64), NrbfValue::UInt64(~0ULL));
  graph.SetRoot(graph.Add(std::move(root)));
  return graph;
}

// A graph the writer refuses is reported and leaves no file behind. A stream that failed to open
// stays failed through the write, so the test at the end covers both steps.
bool NrbfSeedsWrite(const std::filesystem::path& path, const helperkit::NrbfGraph& graph) {
  const auto bytes = helperkit::NrbfWriter::Write(graph);
  if (!bytes) {
    std::fprintf(stderr, "nrbf_fuzz_seeds: %s\n", bytes.Error().ToString().c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.Value().data()),
            static_cast<std::streamsize>(bytes.Value().size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: nrbf_fuzz_seeds <folder>\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // In the lines after this one the call stands before "&& ok", so a failed seed does not keep the
  // later ones from being written.
  bool ok = NrbfSeedsWrite(folder / "save_fresh.dat", game::SaveDataCodec::ToGraph(game::SaveData()));
  ok = NrbfSeedsWrite(folder / "save_small.dat", game::SaveDataCodec::ToGraph(NrbfSeedsLongGame(3, 2))) && ok;
  ok =
      NrbfSeedsWrite(folder / "save_long.dat", game::SaveDataCodec::ToGraph(NrbfSeedsLongGame(40, 12))) && ok;
  ok = NrbfSeedsWrite(folder / "generic.dat", NrbfSeedsGeneric()) && ok;
  return ok ? 0 : 1;
}
