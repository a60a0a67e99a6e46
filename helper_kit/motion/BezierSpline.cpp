/*
 * Turns the nodes into a chain of world-space curves and answers length and distance queries from
 * it. The chain is a cache: each query first calls BuildIfStale, which compares the transform's
 * change stamp and the node count with those of the last build. A new value in an existing node,
 * or a flip of m_smooth or m_loop, alters neither, so code that makes such a change has to call
 * Rebuild.
 */
#include "helper_kit/motion/BezierSpline.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace helperkit {

using engine::Vector3;

PF_DEFINE_COMPONENT(BezierSpline) {
  type.Field("m_nodes", &BezierSpline::m_nodes);
  type.Field("m_smooth", &BezierSpline::m_smooth);
  type.Field("m_loop", &BezierSpline::m_loop);
}

void BezierSpline::Rebuild() {
  m_builtStamp = 0;
  BuildIfStale();
}

void BezierSpline::BuildIfStale() const {
  const engine::Transform& transform = GetTransform();
  // Stamp 0 marks the cache as not built; Rebuild writes it to force a build.
  if (m_builtStamp == transform.GetChangeStamp() && m_builtNodes == m_nodes.size() && m_builtStamp != 0) {
    return;
  }
  m_builtStamp = transform.GetChangeStamp();
  m_builtNodes = m_nodes.size();
  m_curves.clear();
  m_length = 0.0f;
  const int count = static_cast<int>(m_nodes.size());
  if (count < 2) {
    return;
  }
  std::vector<Vector3> world;
  world.reserve(m_nodes.size());
  for (const Vector3& node : m_nodes) {
    world.push_back(transform.TransformPoint(node));
  }
  // Neighbour indices may fall outside the list. With 4 nodes, at(-1) is node 3 when looping and
  // node 0 when open.
  const auto at = [&](int i) -> Vector3 {
    if (m_loop) {
      return world[static_cast<size_t>((i % count + count) % count)];
    }
    return world[static_cast<size_t>(engine::Mathf::Clamp(i, 0, count - 1))];
  };
  const int curves = m_loop ? count : count - 1;
  for (int i = 0; i < curves; ++i) {
    const Vector3 a = at(i);
    const Vector3 b = at(i + 1);
    Vector3 c1 = a + (b - a) / 3.0f;
    Vector3 c2 = b - (b - a) / 3.0f;
    // With nodes at x = 0, 3 and 6, the smooth curve from 3 to 6 gets c1 = 3 + (6 - 0) / 6 = 4.
    if (m_smooth) {
      // Catmull-Rom tangents: at an open end the missing neighbour is the node itself.
      c1 = a + (b - at(i - 1)) / 6.0f;
      c2 = b - (at(i + 2) - a) / 6.0f;
    }
    m_curves.emplace_back(a, c1, c2, b);
    m_length += m_curves.back().Length();
  }
}

const std::vector<BezierCurve>& BezierSpline::GetCurves() const {
  BuildIfStale();
  return m_curves;
}

float BezierSpline::Length() const {
  BuildIfStale();
  return m_length;
}

CurveSample BezierSpline::GetSampleAtDistance(float distance) const {
  BuildIfStale();
  if (m_curves.empty()) {
    CurveSample sample;
    sample.location = GetTransform().GetPosition();
    return sample;
  }
  float before = 0.0f;
  for (size_t i = 0; i < m_curves.size(); ++i) {
    const float length = m_curves[i].Length();
    // With curve lengths 3 and 4, distance 5 becomes 2 within the second curve. The last curve
    // takes whatever remains, so a distance past the end still finds a curve.
    if (distance <= before + length || i + 1 == m_curves.size()) {
      return m_curves[i].GetSampleAtDistance(distance - before);
    }
    before += length;
  }
  return m_curves.back().GetSampleAtDistance(m_curves.back().Length());
}

}  // namespace helperkit
