#include "app/ContentCheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(ContentCheckTest, ShippedContentHasNoErrors) {
  engine::LogCapture log;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(PF_SOURCE_DIR "/content", false, out, err), 0)
      << out.str() << err.str();
  EXPECT_NE(out.str().find(" 0 error(s)"), std::string::npos) << out.str();
}

TEST(ContentCheckTest, AnUnknownComponentTypeIsReportedWithItsPath) {
  engine::LogCapture log;
  pftest::TempDir dir;
  dir.Write("scenes/broken.json",
            R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(pratfall::ContentCheck::Run(dir.Path(), false, out, err), 2);
  EXPECT_NE((out.str() + err.str()).find("/children/0/components/0/type"), std::string::npos)
      << out.str() << err.str();
}

}  // namespace
