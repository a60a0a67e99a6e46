/*
 * Runs the content checker over the shipped folder and over small folders written on the spot,
 * then reads its exit code and its two text streams. Good content gives 0 and an empty error
 * stream, faulty content gives 2.
 */
#include "app/ContentCheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(ContentCheckTest, ShippedContentHasNoErrors) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = pratfall::ContentCheck::Run(std::string(PF_SOURCE_DIR) + "/content", false, out, err);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find(" 0 error(s)"), std::string::npos) << out.str();
}

// The two files fail in different ways, a wrong value type and a bad picture, and both must be
// reported, so the checker may not stop at the first problem.
TEST(ContentCheckTest, ReportsEveryProblemAndFails) {
  pftest::TempDir dir;
  dir.Write("content/data/tuning.json", R"({"type": "GameManagerData", "m_coinsOnWin": "many"})");
  dir.Write("content/sprites/coin.png", "not a picture");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path() + "/content", false, out, err), 2);
  EXPECT_NE(err.str().find("content/data/tuning.json: /m_coinsOnWin: "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("content/sprites/coin.png: /: not a PNG file"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("2 files checked, 2 error(s)"), std::string::npos) << out.str();
}

TEST(ContentCheckTest, AnUnknownComponentTypeIsReportedWithItsPath) {
  engine::LogCapture log;
  pftest::TempDir dir;
  dir.Write("scenes/broken.json",
            R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path(), false, out, err), 2);
  // The path counts from 0: first child, its first component, the type field. Both streams are
  // searched, so the test leaves open which one carries the line.
  EXPECT_NE((out.str() + err.str()).find("/children/0/components/0/type"), std::string::npos)
      << out.str() << err.str();
}

}  // namespace
