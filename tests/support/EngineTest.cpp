/*
 * Builds a uniquely named scratch folder for each TempDir object, writes test files below it and
 * deletes it on destruction; also joins lines into one text for failure messages.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pftest {

namespace {
std::atomic<int> g_tempCounter{0};
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

TempDir::TempDir() {
  const char* base = std::getenv("PF_TEST_TMP");
  std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path().string();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterised tests have '/' in their names, which would nest folders: "A/B.C/0" becomes
  // "A_B.C_0".
  for (char& c : name) {
    if (c == '/') {
      c = '_';
    }
  }
  m_path =
      (root / (name + "." + std::to_string(::getpid()) + "." + std::to_string(g_tempCounter++))).string();
  // The process id and counter keep concurrent folders apart, but a reused id can match a leftover
  // one, so it is cleared first.
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Passing `ec` keeps file errors from throwing out of the destructor, which would end the
  // process.
  std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = std::filesystem::path(m_path) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  return file.string();
}

}  // namespace pftest
