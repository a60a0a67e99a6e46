/*
 * Checks the packaged form of the game by starting other programs and reading their exit codes and
 * output. The first test installs the build into a temporary prefix, looks for the files and then
 * runs the installed executable from an unrelated folder, so it has to find its content by itself.
 * The others validate the desktop entry and the metainfo and compare the icons with the script
 * that draws them. Missing install rules, validators or Python skip a test, but cmake is required
 * once there are install rules.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

// The desktop entry, the metainfo and the icons all take their file names from this id, so it has
// to match the names used in packaging.
const char* const kInstallAppId = "org.pratfall.Pratfall";

// Counts regular files at every depth and leaves out the folders. A folder that does not exist
// makes the iterator throw.
size_t InstallCountFiles(const std::filesystem::path& folder) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    count += entry.is_regular_file() ? 1 : 0;
  }
  return count;
}

/// Runs a program in `folder` (through env -C); its exit code, with what it printed (only that) in
/// `output`.
int InstallRunIn(const std::string& folder, std::vector<std::string> argv, std::string& output) {
  // The folder changes for the child process alone, and the test stays where it is. The words go
  // in front, so exe content check becomes env -C folder exe content check. A relative program
  // path would be resolved from the new folder.
  argv.insert(argv.begin(), {"env", "-C", folder});
  output.clear();
  return pftest::RunProcess(argv, &output);
}

TEST(InstallTest, TheInstalledGameRunsAndFindsItsContentFromAnyFolder) {
  std::string rules;
  // CMake writes this script even for a project that installs nothing, so its presence is not
  // enough; the text must mention where the content goes.
  if (!engine::AtomicFile::Read(std::string(PF_BINARY_DIR) + "/cmake_install.cmake", rules) ||
      rules.find("pratfall/content") == std::string::npos) {
    GTEST_SKIP() << "this build has no install rules";
  }
  const std::string cmake = pftest::FindProgram("cmake");
  ASSERT_FALSE(cmake.empty()) << "cmake is not on PATH";
  pftest::TempDir dir;
  const std::string prefix = dir.Path() + "/prefix";
  std::string output;
  ASSERT_EQ(pftest::RunProcess({cmake, "--install", PF_BINARY_DIR, "--prefix", prefix}, &output), 0)
      << output;

  const std::string icon = std::string("/apps/") + kInstallAppId + ".png";
  const std::vector<std::string> installed = {
      "bin/pratfall",
      "share/pratfall/content/project.json",
      std::string("share/applications/") + kInstallAppId + ".desktop",
      std::string("share/metainfo/") + kInstallAppId + ".metainfo.xml",
      "share/icons/hicolor/48x48" + icon,
      "share/icons/hicolor/64x64" + icon,
      "share/icons/hicolor/128x128" + icon,
      "share/icons/hicolor/256x256" + icon,
  };
  for (const std::string& file : installed) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
  }
  // Equal counts show that no content file was left out or added on the way. The files themselves
  // are not compared.
  EXPECT_EQ(InstallCountFiles(prefix + "/share/pratfall/content"),
            InstallCountFiles(std::string(PF_SOURCE_DIR) + "/content"));
  std::string metainfo;
  ASSERT_TRUE(
      engine::AtomicFile::Read(prefix + "/share/metainfo/" + kInstallAppId + ".metainfo.xml", metainfo));
  // CMake templates mark their placeholders with this sign, so one left in the text means a value
  // was not filled in.
  EXPECT_EQ(metainfo.find('@'), std::string::npos) << "the version is filled in";

  // From a folder that has nothing to do with the game or its build.
  const std::string elsewhere = dir.Path() + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::string exe = prefix + "/bin/pratfall";
  // No --content-dir is given, here or in the run below, so the executable has to find the content
  // on its own.
  ASSERT_EQ(InstallRunIn(elsewhere, {exe, "content", "check"}, output), 0) << output;
  EXPECT_NE(output.find(prefix + "/share/pratfall/content: "), std::string::npos)
      << "the installed content, not the source tree's: " << output;
  EXPECT_NE(output.find(" 0 error(s)"), std::string::npos) << output;
  EXPECT_EQ(InstallRunIn(elsewhere, {exe, "--headless", "--frames", "5", "--data-dir", dir.Path() + "/data"},
                         output),
            0)
      << output;
}

TEST(InstallTest, TheDesktopEntryAndMetainfoValidate) {
  const std::string desktop = std::string(PF_SOURCE_DIR) + "/packaging/" + kInstallAppId + ".desktop";
  const std::string metainfo = std::string(PF_BINARY_DIR) + "/" + kInstallAppId + ".metainfo.xml";
  const std::string desktopCheck = pftest::FindProgram("desktop-file-validate");
  const std::string appstream = pftest::FindProgram("appstreamcli");
  // The desktop entry is read from the source tree, but the metainfo is made by the build and may
  // be absent. If any of the three is missing, neither file is validated.
  if (desktopCheck.empty() || appstream.empty() || !std::filesystem::exists(metainfo)) {
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed, or the build has no metainfo";
  }
  std::string output;
  EXPECT_EQ(InstallRunIn(PF_BINARY_DIR, {desktopCheck, desktop}, output), 0) << output;
  // With --no-net the validator does not try the web addresses in the metainfo, so the result does
  // not depend on a connection.
  EXPECT_EQ(InstallRunIn(PF_BINARY_DIR, {appstream, "validate", "--no-net", metainfo}, output), 0) << output;
}

TEST(InstallTest, TheCommittedIconsAreWhatTheirScriptDraws) {
  const std::string python = pftest::FindProgram("python3");
  if (python.empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  std::string output;
  // After a change to the drawing script the icons have to be committed anew, or this check fails.
  EXPECT_EQ(pftest::RunProcess({python, std::string(PF_SOURCE_DIR) + "/tools/make_app_icon.py", "--check"},
                               &output),
            0)
      << output;
}

}  // namespace
