/*
 * Checks cubic curves, splines joined from them and movers travelling along those splines against
 * shapes whose lengths and nearest points are known from geometry. Distance along the path links
 * the three: a curve turns a distance into a sample, a spline adds up the lengths of the curves
 * before it, and a mover advances its distance and places its object at the sample. A mover looks
 * for its spline on its parent when it starts and takes its first distance by projecting its
 * position. Mover tests therefore set up the parent and position first and then run a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/motion/BezierCurve.h"
#include "helper_kit/motion/BezierSpline.h"
#include "helper_kit/motion/Spline3DFunctions.h"
#include "helper_kit/motion/Spline3DMovement.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using helperkit::BezierCurve;
using helperkit::BezierSpline;
using helperkit::Spline3DMovement;

TEST(BezierCurveTest, ArcLengthAndDistanceAgreeWithTheGeometry) {
  // A straight curve with uneven control points: length 3, and distance maps to an even walk
  // along it although the parameter does not.
  const BezierCurve line(Vector3(0, 0, 0), Vector3(0, 0, 0.1f), Vector3(0, 0, 0.5f), Vector3(0, 0, 3));
  EXPECT_NEAR(line.Length(), 3.0f, 1e-4f);
  // Halfway through the parameter this curve is only at z = (3 * 0.1 + 3 * 0.5 + 3) / 8 = 0.6,
  // while half its length is 1.5. Using the distance directly as the parameter would fail here.
  for (float d : {0.0f, 0.4f, 1.5f, 2.9f, 3.0f}) {
    EXPECT_NEAR(line.GetSampleAtDistance(d).location.z, d, 2e-3f) << d;
  }
  EXPECT_NEAR(line.GetSampleAtDistance(-1.0f).location.z, 0.0f, 1e-6f) << "clamped to the start";
  EXPECT_NEAR(line.GetSampleAtDistance(9.0f).location.z, 3.0f, 1e-6f) << "clamped to the end";

  // The usual cubic quarter circle of radius 1 (control length 0.5523): length pi / 2 within the
  // curve's own 0.03 % deviation from the circle.
  constexpr float k = 0.5522847f;
  const BezierCurve quarter(Vector3(1, 0, 0), Vector3(1, 0, k), Vector3(k, 0, 1), Vector3(0, 0, 1));
  EXPECT_NEAR(quarter.Length(), 1.5707963f, 1e-3f);
  // The curve is symmetric, so half its length is the 45 degree point, where x and z are both the
  // square root of one half.
  const helperkit::CurveSample middle = quarter.GetSampleAtDistance(quarter.Length() / 2);
  EXPECT_NEAR(middle.location.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(middle.location.z, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(Vector3::Dot(middle.tangent, Vector3(-1, 0, 1).Normalized()), 1.0f, 1e-4f);
  // The rotation turns forward onto the tangent. The curve lies flat in the xz plane, so the
  // sample's up remains the world's up.
  EXPECT_NEAR(Vector3::Dot(middle.rotation * Vector3::Forward(), middle.tangent), 1.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(middle.up, Vector3::Up()), 1.0f, 1e-5f);
}

TEST(BezierCurveTest, ProjectionFindsTheNearestPointOfTheCurve) {
  constexpr float k = 0.5522847f;
  const BezierCurve quarter(Vector3(1, 0, 0), Vector3(1, 0, k), Vector3(k, 0, 1), Vector3(0, 0, 1));
  struct Case {
    const char* name;
    Vector3 point;
    Vector3 expected;
  };
  // The first point lies on the diagonal and projects to the middle of the arc. In the second, 0.6
  // and 0.8 already lie on the unit circle, so only the height is dropped. The last two lie beyond
  // an end and get that end point, not a point on an extension of the curve.
  const Case cases[] = {
      {"outside the arc", Vector3(2, 0, 2), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))},
      {"above the arc", Vector3(0.6f, 3, 0.8f), Vector3(0.6f, 0, 0.8f)},
      {"past the start", Vector3(1.5f, 0, -2), Vector3(1, 0, 0)},
      {"past the end", Vector3(-2, 0, 1.2f), Vector3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const helperkit::CurveSample s = quarter.GetProjectionSample(c.point);
    EXPECT_NEAR((s.location - c.expected).Magnitude(), 0.0f, 2e-3f);
    // The sample's distance and parameter have to describe the same point. The tolerance is
    // tighter than for the location, since this compares the curve with itself and not with a true
    // circle.
    EXPECT_NEAR(s.distanceInCurve, quarter.DistanceAtTime(s.timeInCurve), 1e-5f);
  }
}

/// A spline object with its nodes, and movers on it; 0.02 s frames with one physics step each.
class SplineMovementTest : public pftest::PhysicsTest {
 protected:
  // Nodes are local to the spline object, so the position moves the whole path. The fields are
  // filled in before anything asks for the curves; a field changed after that needs Rebuild, as
  // the loop flag does in the measuring test.
  BezierSpline* MakeSpline(std::vector<Vector3> nodes, bool smooth, Vector3 position = Vector3::Zero()) {
    GameObject* object = GameObject::Create("Spline");
    object->GetTransform().SetPosition(position);
    auto* spline = object->AddComponent<BezierSpline>();
    spline->m_nodes = std::move(nodes);
    spline->m_smooth = smooth;
    return spline;
  }
  Spline3DMovement* MakeMover(BezierSpline& spline, Vector3 position, float speed) {
    GameObject* object = GameObject::Create("Mover");
    // The object is parented first and then placed in world space, so the given position holds
    // whatever the spline's own transform is.
    object->GetTransform().SetParent(&spline.GetTransform(), false);
    object->GetTransform().SetPosition(position);
    auto* mover = object->AddComponent<Spline3DMovement>();
    mover->m_speed = speed;
    return mover;
  }
};

TEST_F(SplineMovementTest, ASplineIsMeasuredInTheWorldAndProjectsOntoItsNearestCurve) {
  // Two straight pieces: 4 m along x, then 3 m along z, placed 10 m up.
  BezierSpline* spline =
      MakeSpline({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 3)}, false, Vector3(0, 10, 0));
  EXPECT_NEAR(spline->Length(), 7.0f, 1e-4f);
  EXPECT_EQ(spline->GetCurves().size(), 2u);
  float distance = -1.0f;
  // Beside the second piece: the curves before it count towards the distance.
  helperkit::CurveSample s =
      helperkit::Spline3DFunctions::GetProjectionSample(*spline, Vector3(5, 10, 2), distance);
  // The nearest point is (4, 10, 2), 2 m into the second piece. With the 4 m of the first piece
  // the distance is 6.
  EXPECT_NEAR(distance, 6.0f, 2e-3f);
  EXPECT_NEAR((s.location - Vector3(4, 10, 2)).Magnitude(), 0.0f, 2e-3f);
  // At the shared corner both curves are as near: the first one's sample is kept.
  helperkit::Spline3DFunctions::GetProjectionSample(*spline, Vector3(5, 10, -1), distance);
  EXPECT_NEAR(distance, 4.0f, 2e-3f);

  // Changing the transform is enough to have the curves built again: doubling the scale turns 7 m
  // into 14 m with no call to Rebuild.
  spline->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  EXPECT_NEAR(spline->Length(), 14.0f, 1e-3f) << "built again after the object changed";

  spline->m_loop = true;
  // Setting the loop flag is followed by an explicit rebuild. The closing piece from (4, 0, 3) to
  // the origin is 5 m, doubled to 10, and 14 + 10 = 24.
  spline->Rebuild();
  EXPECT_EQ(spline->GetCurves().size(), 3u);
  EXPECT_NEAR(spline->Length(), 24.0f, 1e-3f) << "the closing piece is the 5 m diagonal, doubled";

  // A smooth spline still passes through every node.
  BezierSpline* smooth =
      MakeSpline({Vector3(0, 0, 0), Vector3(2, 0, 2), Vector3(4, 0, 0), Vector3(6, 0, 2)}, true);
  float before = 0.0f;
  // The running sum of lengths is the distance at which curve i begins, and that is where node i
  // must lie. This spline sits unscaled at the origin, so its local nodes can be compared with
  // world samples.
  for (size_t i = 0; i < smooth->GetCurves().size(); ++i) {
    EXPECT_EQ(smooth->GetSampleAtDistance(before).location, smooth->m_nodes[i]);
    before += smooth->GetCurves()[i].Length();
  }
}

TEST_F(SplineMovementTest, PastAnEndItWrapsOrHolds) {
  struct Case {
    const char* name;
    bool stopAtEnd;
    float speed;
    float start;
    float expected;
    bool reachedEnd;
  };
  // A 10 m straight spline; one 0.02 s step.
  const Case cases[] = {
      {"looping forward wraps to 0, not to the overshoot", false, 2.0f, 9.99f, 0.0f, false},
      {"looping backward wraps just short of the end", false, -2.0f, 0.01f, 9.999f, false},
      {"stopping forward holds short of the end", true, 2.0f, 9.99f, 9.999f, true},
      {"stopping backward holds at 0", true, -2.0f, 0.01f, 0.0f, false},
      {"inside the spline it moves on", true, 2.0f, 5.0f, 5.04f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BezierSpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, false);
    Spline3DMovement* mover = MakeMover(*spline, Vector3(0, 0, c.start), c.speed);
    mover->m_stopAtEnd = c.stopAtEnd;
    // Speed is zero for the first frame, so the mover starts and projects itself without
    // travelling.
    mover->m_speed = 0.0f;
    RunFrames(1);  // starts: snaps onto the spline where it is
    EXPECT_NEAR(mover->CurrentDistance(), c.start, 1e-3f);
    // Projection is accurate to about a millimetre here. Setting the distance exactly keeps that
    // error out of the next step, which is checked to 1e-4.
    mover->SetCurrentDistance(c.start);
    mover->m_speed = c.speed;
    RunFrames(1);
    EXPECT_NEAR(mover->CurrentDistance(), c.expected, 1e-4f);
    EXPECT_EQ(mover->HasReachedEnd(), c.reachedEnd);
    EXPECT_NEAR(mover->GetTransform().GetPosition().z, c.expected, 2e-3f);
  }
}

TEST_F(SplineMovementTest, AnObjectBesideTheSplineSnapsOnWithItsOffsetsAndGoesOnFromThere) {
  BezierSpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, false);
  GameObject* other = GameObject::Create("Elsewhere");
  Spline3DMovement* mover = MakeMover(*spline, Vector3(3, 1, 4), 1.0f);
  mover->GetTransform().SetParent(&other->GetTransform(), true);
  // Moved to another parent and back before the first frame, with the world position kept. The
  // mover must use the parent it has when it starts.
  mover->GetTransform().SetParent(&spline->GetTransform(), true);
  mover->m_yPosOffset = 0.5f;
  mover->m_horizontalPosOffset = 2.0f;  // to the right of travel along +z: +x
  mover->m_setRotation = true;
  mover->m_updateMode = helperkit::UpdateMode::EachFrame;
  RunFrames(1);
  EXPECT_EQ(mover->GetTransform().GetParent(), &spline->GetTransform());
  EXPECT_NEAR(mover->CurrentDistance(), 4.0f + 0.02f, 2e-3f) << "projected, then one 0.02 s step";
  // The starting x of 3 and y of 1 are lost in the projection. The position is the sample (0, 0,
  // 4.02) plus 2 m to the right and 0.5 m up.
  EXPECT_NEAR((mover->GetTransform().GetPosition() - Vector3(2, 0.5f, 4.02f)).Magnitude(), 0.0f, 3e-3f);
  EXPECT_NEAR(Vector3::Dot(mover->GetTransform().Forward(), Vector3::Forward()), 1.0f, 1e-5f);
  RunFrames(50);
  EXPECT_NEAR(mover->CurrentDistance(), 5.02f, 3e-3f);
  // Progress is the share of the whole length: 5.02 m of 10 m.
  EXPECT_NEAR(mover->Progress(), 0.502f, 3e-4f);
}

TEST_F(SplineMovementTest, WithoutASplineItSaysSoAndStaysPut) {
  GameObject* object = GameObject::Create("Lonely");
  object->GetTransform().SetPosition(Vector3(1, 2, 3));
  object->AddComponent<Spline3DMovement>();
  // Several frames run, so the object is shown to stay put after the failed start as well.
  RunFrames(3);
  EXPECT_TRUE(GetLog().Has(
      engine::LogLevel::Error,
      "Object 'Lonely' with SplineMovement Component needs to have a parent with Spline Component!"));
  EXPECT_EQ(object->GetTransform().GetPosition(), Vector3(1, 2, 3));
}

TEST_F(SplineMovementTest, AKinematicPlatformTravelsThroughTheStepAndCarriesWhatLiesOnIt) {
  MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  BezierSpline* spline = MakeSpline({Vector3(0, 1, 0), Vector3(0, 1, 20)}, false);
  Spline3DMovement* platform = MakeMover(*spline, Vector3(0, 1, 0), 2.0f);
  // The platform is 0.4 m thick and centred at y = 1, so its top is at 1.2. The crate's half
  // height of 0.25 puts its centre at 1.45, just touching.
  platform->GetGameObject().AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 0.4f, 3));
  auto* body = platform->GetGameObject().AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by gravity or by the crate's weight, so the mover alone decides
  // where the platform is.
  body->SetIsKinematic(true);
  GameObject* crate = MakeBox("Crate", Vector3(0, 1.45f, 0), Vector3(0.5f, 0.5f, 0.5f), 5.0f);
  RunFrames(150);  // 3 s at 2 m/s
  // Reaching 2 m/s at 6 m/s² leaves the crate about 0.33 m behind the platform, which is why its
  // position is allowed 0.5 m.
  const float platformZ = platform->GetTransform().GetPosition().z;
  EXPECT_NEAR(platformZ, 6.0f, 0.05f);
  // It slips while friction brings it up to speed (0.33 s at 6 m/s²), then rides along.
  EXPECT_NEAR(crate->GetTransform().GetPosition().z, platformZ, 0.5f)
      << "carried by friction, not left behind";
  EXPECT_NEAR(crate->GetComponent<engine::Rigidbody>()->GetVelocity().z, 2.0f, 0.05f);
  // Had the crate fallen off, it would lie on the ground, whose top is at y = 0, with its centre
  // at 0.25.
  EXPECT_GT(crate->GetTransform().GetPosition().y, 1.3f) << "still on top";
}

}  // namespace
