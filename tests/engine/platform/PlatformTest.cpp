#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemUrlOpener.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(PreferenceStoreTest, ValuesSurviveARestartAndKeepTheirKind) {
  pftest::TempDir dir;
  {
    // The inner scope destroys this store before a second one opens the same folder, so the values
    // below can only come from the disk.
    engine::PreferenceStore prefs(dir.Path());
    prefs.SetInt("time_last_review_prompt", 1234);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "Pat \"the\" Faller");
    EXPECT_TRUE(prefs.Save());
  }
  engine::PreferenceStore prefs(dir.Path());
  EXPECT_EQ(prefs.GetInt("time_last_review_prompt"), 1234);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_EQ(prefs.GetString("name"), "Pat \"the\" Faller");
  EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "a float is not an int";
  EXPECT_FALSE(prefs.HasKey("missing"));
  prefs.DeleteKey("name");
  EXPECT_FALSE(prefs.HasKey("name"));
}

TEST(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string bad[] = {"{not json", "[1, 2]", "{\"k\": {\"type\": \"int\", \"value\": \"x\"}}",
                             "{\"k\": {\"type\": \"int\", \"value\": 99999999999}}",
                             std::string(engine::PreferenceStore::kMaxFileBytes + 1, ' ')};  // too long
  for (const std::string& text : bad) {
    pftest::TempDir dir;
    dir.Write("preferences.json", text);
    engine::LogCapture log;
    engine::PreferenceStore prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("k")) << text.substr(0, 40);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "is unreadable")) << text.substr(0, 40);
    std::string kept;
    ASSERT_TRUE(engine::AtomicFile::Read(dir.Path() + "/preferences.json.unreadable", kept))
        << text.substr(0, 40);
    EXPECT_EQ(kept, text) << "the bad file's bytes are kept";
  }
}

TEST(AtomicFileTest, ReplacesWholeAndReportsFailureWithoutTouchingTheOldFile) {
  pftest::TempDir dir;
  std::string path = dir.Path() + "/file.bin";
  ASSERT_TRUE(engine::AtomicFile::Write(path, std::string(1000, 'a')));
  ASSERT_TRUE(engine::AtomicFile::Write(path, "short"));
  std::string bytes;
  ASSERT_TRUE(engine::AtomicFile::Read(path, bytes));
  EXPECT_EQ(bytes, "short") << "no stale tail from the longer file";
  std::string error;
  EXPECT_FALSE(engine::AtomicFile::Write(dir.Path() + "/missing/folder/file.bin", "x", &error));
  EXPECT_FALSE(error.empty());
  // By now one write has created the file, one has replaced it and one has failed.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename(), "file.bin") << "no temporary file is left behind";
  }
}

TEST(AtomicFileTest, ReadHeadReadsTheFirstBytesAndTellsTheWholeSize) {
  pftest::TempDir dir;
  const std::string path = dir.Path() + "/file.bin";
  ASSERT_TRUE(engine::AtomicFile::Write(path, "0123456789"));
  struct Case {
    size_t count;
    const char* head;
  };
  // Counts below, equal to and above the 10-byte size, and zero. Asking for 4096 bytes is no
  // error: it gives the 10 there are.
  const Case cases[] = {{4, "0123"}, {10, "0123456789"}, {4096, "0123456789"}, {0, ""}};
  for (const Case& c : cases) {
    // The old content must be replaced even when zero bytes are asked for.
    std::string bytes = "stale";
    size_t size = 0;
    ASSERT_TRUE(engine::AtomicFile::ReadHead(path, c.count, bytes, &size)) << c.count;
    EXPECT_EQ(bytes, c.head) << c.count;
    EXPECT_EQ(size, 10u) << c.count;
  }
  std::string bytes;
  std::string error;
  EXPECT_FALSE(engine::AtomicFile::ReadHead(dir.Path() + "/missing.bin", 4, bytes, nullptr, &error));
  EXPECT_EQ(error, "cannot open: No such file or directory");
  // Linux lets a folder be opened for reading and fails only at the read, hence a different
  // message from the missing file's.
  EXPECT_FALSE(engine::AtomicFile::ReadHead(dir.Path(), 4, bytes, nullptr, &error)) << "a folder";
  EXPECT_EQ(error, "cannot read: Is a directory");
}

TEST(AtomicFileTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverBlocks) {
  pftest::TempDir dir;
  const std::string ten = dir.Write("ten.bin", "0123456789");
  const std::string pipe = dir.Path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct ReadCase {
    std::string path;
    size_t maxBytes;
    std::string error;  // "" when it reads
  };
  const ReadCase cases[] = {
      {ten, 10, ""},
      {ten, 9, "the file has 10 bytes, more than the limit of 9"},
      {"/dev/zero", 1000, "not a regular file"},
      {pipe, 1000, "not a regular file"},  // opening it must not wait for a writer
      {dir.Path(), 1000, "cannot read: Is a directory"},
      {dir.Path() + "/none", 1000, "cannot open: No such file or directory"},
  };
  for (const ReadCase& c : cases) {
    std::string bytes = "stale";
    std::string error;
    EXPECT_EQ(engine::AtomicFile::Read(c.path, bytes, &error, c.maxBytes), c.error.empty()) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(bytes, c.error.empty() ? "0123456789" : "") << c.path;
  }
  std::string bytes;
  std::string error;
  EXPECT_FALSE(engine::AtomicFile::ReadHead(pipe, 4, bytes, nullptr, &error));
  EXPECT_EQ(error, "not a regular file");
}

// Files put aside keep the player's bytes: no name is ever reused, however many there are.
TEST(AtomicFileTest, KeptAsideAndCopiedFilesNeverReplaceAnEarlierOne) {
  pftest::TempDir dir;
  const std::string file = dir.Write("save.dat", "current");
  dir.Write("save.dat.bad", "kept 0");
  for (int n = 1; n <= 999; ++n) {
    dir.Write("save.dat.bad." + std::to_string(n), "kept " + std::to_string(n));
  }
  const std::string copy = engine::AtomicFile::CopyAside(file, ".bad");
  EXPECT_EQ(copy, file + ".bad.1000");
  EXPECT_EQ(engine::AtomicFile::KeepAside(file, ".bad"), file + ".bad.1001");
  EXPECT_FALSE(std::filesystem::exists(file)) << "kept aside is moved";
  std::string bytes;
  for (const std::string& name : {copy, file + ".bad.1001"}) {
    ASSERT_TRUE(engine::AtomicFile::Read(name, bytes));
    EXPECT_EQ(bytes, "current") << name;
  }
  ASSERT_TRUE(engine::AtomicFile::Read(file + ".bad.999", bytes));
  EXPECT_EQ(bytes, "kept 999");
  ASSERT_TRUE(engine::AtomicFile::Read(file + ".bad", bytes));
  EXPECT_EQ(bytes, "kept 0");
  EXPECT_EQ(engine::AtomicFile::CopyAside(file, ".bad"), "") << "nothing left to copy";
  EXPECT_EQ(engine::AtomicFile::KeepAside(file, ".bad"), "");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left behind";
  }
}

TEST(UrlOpenerTest, OnlyPlainWebAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://pratfall.example/follow", true},
      {"HTTP://example.com", true},
      {"http://example.com/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nrm -rf", false},
      {"", false},
      {"https://example.com:8080/x?q=a@b#c@d", true},  // "@" after the host is no user information
      {"https://user@example.com/", false},
      {"https://user:secret@example.com", false},
      {"https://pratfall.example@evil.example/follow", false},
      {"https://:443/", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\x7f", false},
      {"https://ex\xc3\xa4mple.com", false},  // raw UTF-8: percent-encode or use the ASCII form
      {"https://example.com\\@evil.example", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::IUrlOpener::IsOpenableUrl(c.url), c.ok) << c.url;
  }
}

// Zombie children of this process (reaped ones are gone from /proc).
int PlatformTestZombieChildren() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
      continue;
    }
    // "pid (name) state ppid ...": the name may hold spaces, so read after its closing bracket.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    zombies += state == 'Z' && parent == ::getpid() ? 1 : 0;
  }
  return zombies;
}

// An opener that stays (as xdg-open does while the browser runs) neither freezes the game nor
// stays a zombie once it ends.
TEST(UrlOpenerTest, TheSystemOpenerDoesNotWaitAndLeavesNoZombie) {
  pftest::TempDir dir;
  const std::string release = dir.Path() + "/release";
  const std::string opened = dir.Path() + "/opened";
  const std::string opener = dir.Write("opener.sh",
                                       "#!/bin/sh\n"
                                       "n=0\n"
                                       "while [ ! -e '" +
                                           release +
                                           "' ] && [ $n -lt 100 ]; do\n"
                                           "  sleep 0.05; n=$((n + 1))\n"
                                           "done\n"
                                           "echo \"$1\" > '" +
                                           opened + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  engine::SystemUrlOpener urls(opener);
  ASSERT_TRUE(urls.Open("https://pratfall.example/follow"));
  EXPECT_FALSE(std::filesystem::exists(opened)) << "Open came back only after the opener had ended";

  { std::ofstream(release) << "go"; }
  std::string address;
  for (int i = 0; i < 200 && (address.empty() || PlatformTestZombieChildren() > 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream(opened) >> address;
  }
  EXPECT_EQ(address, "https://pratfall.example/follow") << "the address is the opener's one argument";
  EXPECT_EQ(PlatformTestZombieChildren(), 0);

  engine::LogCapture log;
  EXPECT_FALSE(urls.Open("https://user@pratfall.example/"));
  EXPECT_FALSE(engine::SystemUrlOpener(dir.Path() + "/missing").Open("https://pratfall.example/"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "OpenURL: cannot start " + dir.Path() + "/missing"));
}

}  // namespace
