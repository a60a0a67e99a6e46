// The program the save crash test kills: it saves two different records in turn through
// SaveDataFunctions::Save until it is killed, and prints "saved" once the first save is on disk.
#include <cstdio>
#include <string>

#include "game/save/SaveDataCodec.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "tests/game/save/SaveDataSamples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: crash_saver <folder>\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string file = folder + "/savedata.dat";
  const helperkit::NrbfGraph records[2] = {game::SaveDataCodec::ToGraph(pftest::CrashSaverRecordA()),
                                           game::SaveDataCodec::ToGraph(pftest::CrashSaverRecordB())};
  for (unsigned long count = 0;; ++count) {
    if (!helperkit::SaveDataFunctions::Save(records[count % 2], folder, file)) {
      return 1;
    }
    if (count == 0) {
      std::fputs("saved\n", stdout);
      std::fflush(stdout);
    }
  }
}
