/*
 * Checks a hanging wire from its formula up to its content files. The point function is compared
 * with the closed form without a running engine; the component tests then move the wire's ends and
 * run frames to see the line or mesh follow. The last test writes small JSON templates with one
 * bad size each and expects the asset database to collect an error for them.
 */
#include "helper_kit/rope/Catenary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using helperkit::Catenary;

TEST(CatenaryMathTest, TheWireSagsAsTheClosedFormSays) {
  struct Case {
    const char* name;
    float length;
    float resolution;
    float a;
    size_t points;
  };
  const Case cases[] = {
      {"1 m at 0.1 m, taut", 1.0f, 0.1f, 10.0f, 11},
      {"4 m at 0.5 m, slack", 4.0f, 0.5f, 1.5f, 9},
      {"6 m at 0.25 m", 6.0f, 0.25f, 3.0f, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 from(2, 5, 0);
    const Vector3 to(2 + c.length, 5, 0);
    const std::vector<Vector3> points = Catenary::WirePoints(from, to, c.resolution, c.a);
    // The count is length over spacing plus one for the far end: 4 / 0.5 + 1 = 9.
    ASSERT_EQ(points.size(), c.points);
    EXPECT_EQ(points.front(), from);
    EXPECT_EQ(points.back(), to);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      const float s = c.resolution * static_cast<float>(i);
      // Sag is the curve's height at the supports minus its height at s, with the lowest point at
      // half the length. For 4 m and a = 1.5 the middle hangs 1.5 * (cosh(4 / 3) - 1), about 1.54
      // m.
      const double sag =
          c.a * std::cosh(c.length / (2.0 * c.a)) - c.a * std::cosh((s - c.length / 2.0) / c.a);
      EXPECT_NEAR(points[i].x, 2 + s, 1e-4f);
      EXPECT_NEAR(5.0f - points[i].y, sag, 1e-4) << "point " << i;
    }
  }
  // a = 10 over 1 m: the midpoint hangs 10 cosh(0.05) - 10 below the line, about 1.25 cm.
  const std::vector<Vector3> taut = Catenary::WirePoints(Vector3(0, 0, 0), Vector3(1, 0, 0), 0.1f, 10.0f);
  EXPECT_NEAR(-taut[5].y, 10.0 * std::cosh(0.05) - 10.0, 1e-5);
  EXPECT_NEAR(-taut[5].y, 0.0125f, 1e-4f);
  // The parameter comes first and the offset from the lowest point second. At offset 0 the cosh is
  // 1, so the height is the parameter itself.
  EXPECT_FLOAT_EQ(Catenary::CalculateCatenary(2.0f, 0.0f), 2.0f);
  EXPECT_TRUE(Catenary::WirePoints(Vector3(), Vector3(1, 0, 0), 0.0f, 10.0f).empty())
      << "no spacing, no points";
  EXPECT_TRUE(Catenary::WirePoints(Vector3(), Vector3(1, 0, 0), 0.1f, -1.0f).empty());
}

class CatenaryTest : public pftest::EngineTest {};

TEST_F(CatenaryTest, AWireFollowsItsEndsAsALineOrAMesh) {
  engine::GameObject* left = engine::GameObject::Create("Left");
  engine::GameObject* right = engine::GameObject::Create("Right");
  right->GetTransform().SetPosition(Vector3(2, 0, 0));
  engine::GameObject* wire = engine::GameObject::Create("Wire");
  auto* line = wire->AddComponent<engine::LineRenderer>();
  auto* catenary = wire->AddComponent<Catenary>();
  catenary->p1 = &left->GetTransform();
  catenary->p2 = &right->GetTransform();
  RunFrames(1);
  // 2 m gives 21 points and 3 m gives 31, so the component's initial spacing is 0.1 m.
  EXPECT_EQ(line->GetPositionCount(), 21);
  right->GetTransform().SetPosition(Vector3(3, 0, 0));
  RunFrames(1);
  EXPECT_EQ(line->GetPositionCount(), 31) << "built again after the frame";
  EXPECT_EQ(line->GetPosition(30), Vector3(3, 0, 0));

  engine::GameObject* cable = engine::GameObject::Create("Cable");
  auto* filter = cable->AddComponent<engine::MeshFilter>();
  // Deactivated before the component is added, so it first becomes active with mesh output,
  // spacing and both ends already set.
  cable->SetActive(false);
  auto* solid = cable->AddComponent<Catenary>();
  solid->useLineRenderer = false;
  solid->wireResolution = 0.5f;
  solid->p1 = &left->GetTransform();
  solid->p2 = &right->GetTransform();
  cable->SetActive(true);
  RunFrames(1);
  ASSERT_NE(filter->GetMesh(), nullptr);
  // Seven points, six stretched cubes of 24 vertices.
  EXPECT_EQ(filter->GetMesh()->vertices.size(), 6u * 24u);
  // Extents are half sizes, so a 3 m cable reaches 1.5 m from its centre. The tolerance leaves
  // room for the cubes' thickness.
  EXPECT_NEAR(filter->GetMesh()->GetBounds().extents.x, 1.5f, 0.03f);
}

TEST_F(CatenaryTest, RopeSizesOfZeroOrLessAreContentErrors) {
  struct Case {
    const char* name;
    const char* component;
    const char* message;
  };
  const Case cases[] = {
      {"resolution 0", R"("type": "Catenary", "wireResolution": 0)",
       "the wire resolution must be above 0 metres"},
      {"negative parameter", R"("type": "Catenary", "wireCatenary": -2)",
       "the catenary parameter must be above 0"},
      {"rope without length", R"("type": "RopeController", "m_minRopeLength": 0)",
       "the rope's lengths must be above 0 with the minimum not above the maximum"},
      {"weightless load", R"("type": "RopeController", "m_loadMass": -5)",
       "the load's mass must be above 0 kg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory and database for each case keep the error list down to this case's own
    // error.
    pftest::TempDir dir;
    // The case's fragment goes inside a component object, so the file is valid JSON and the bad
    // value is its single fault.
    dir.Write("wire.json", std::string(R"({"name": "Wire", "components": [{)") + c.component + "}]}");
    engine::AssetDatabase assets(dir.Path());
    assets.Load<engine::Template>("wire");
    // Asserted rather than expected, because calling front() on an empty list is undefined.
    ASSERT_EQ(assets.Errors().size(), 1u);
    EXPECT_NE(assets.Errors().front().find(c.message), std::string::npos) << assets.Errors().front();
    EXPECT_NE(assets.Errors().front().find("wire.json"), std::string::npos) << assets.Errors().front();
  }
}

}  // namespace
