#include "engine/platform/HeapPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"

namespace {

struct HeapPagesMapping {
  uintptr_t start = 0;
  uintptr_t end = 0;
  std::string flags;
};

// The mapping of this process that holds `address`, with its kernel flags ("hg": huge pages asked
// for), from /proc/self/smaps.
HeapPagesMapping HeapPagesMappingOf(uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  HeapPagesMapping current;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long start = 0;
    unsigned long end = 0;
    // A mapping's header has its first colon in the device field, after a space ("... rw-p
    // 00000000 08:01"), while a field line such as "VmFlags: rd" has it before one.
    if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 && line.find(':') > line.find(' ')) {
      current = HeapPagesMapping{start, end, ""};
      inside = address >= start && address < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      current.flags = line.substr(8);
      return current;
    }
  }
  // An `end` of 0 tells the caller that no mapping was found.
  return {};
}

// Set in the process the check runs in.
constexpr const char* kHeapPagesFreshProcess = "PF_HEAP_PAGES_FRESH_PROCESS";

void HeapPagesCheckPreparedHeap() {
  if (!engine::HeapPages::Prepare(4)) {
    GTEST_SKIP() << "no huge pages for the heap in this build or on this kernel";
  }
  // A megabyte of blocks, each written: the last comes from the heap's prepared growth.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 16; ++i) {
    blocks.push_back(std::make_unique<char[]>(64 << 10));
  }
  const uintptr_t last = reinterpret_cast<uintptr_t>(blocks.back().get());
  const HeapPagesMapping mapping = HeapPagesMappingOf(last);
  ASSERT_NE(mapping.end, 0u) << "no mapping holds the block";
  std::istringstream flags(mapping.flags);
  bool huge = false;
  for (std::string flag; flags >> flag;) {
    huge = huge || flag == "hg";
  }
  EXPECT_TRUE(huge) << "flags of the block's mapping:" << mapping.flags;
  EXPECT_EQ(mapping.start % (uintptr_t(2) << 20), 0u) << "the marked part starts on a 2 MB boundary";
  EXPECT_GE(mapping.end - mapping.start, uintptr_t(2) << 20);
  EXPECT_FALSE(engine::HeapPages::Prepare(4)) << "a second call changes nothing";
}

TEST(HeapPagesTest, TheHeapGrowsIntoMemoryMarkedForHugePages) {
  if (std::getenv(kHeapPagesFreshProcess) != nullptr) {
    HeapPagesCheckPreparedHeap();
    return;
  }
  // The heap is prepared first thing in a process, before anything has used it; here earlier
  // tests of the program have used it and freed blocks of every size. So the check runs in a
  // process of its own that runs nothing else.
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  ASSERT_FALSE(ec) << ec.message();
  ::setenv(kHeapPagesFreshProcess, "1", 1);
  std::string output;
  const int code = pftest::RunProcess(
      {self, "--gtest_filter=HeapPagesTest.TheHeapGrowsIntoMemoryMarkedForHugePages"}, &output);
  ::unsetenv(kHeapPagesFreshProcess);
  if (code == 0 && output.find("[  SKIPPED ] 1 test") != std::string::npos) {
    GTEST_SKIP() << output;
  }
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

}  // namespace
