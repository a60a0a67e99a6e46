#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/PrimitiveType.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace helperkit {

/// A wire hanging between `p1` and `p2` along a catenary: points `wireResolution` apart along the
/// straight line, each lowered by the sag a·cosh(D / 2a) - a·cosh((s - D/2) / a) for the line's
/// length D and the parameter a = `wireCatenary` (larger is tauter). Drawn by the object's line
/// renderer (`useLineRenderer`) or as a mesh of one stretched primitive per segment for its mesh
/// filter and mesh collider, and built again after every frame update while `autoRegnerate`, so
/// it follows moving ends. A resolution or parameter of 0 or less is a content error; set so in
/// code it draws nothing. Main thread only.
class Catenary : public engine::Component {
  PF_COMPONENT(Catenary, engine::Component)

 public:
  /// Metres (mesh mode).
  float wireRadius = 0.02f;
  float wireCatenary = 10.0f;
  /// Metres between points along the straight line.
  float wireResolution = 0.1f;
  engine::Ref<engine::Transform> p1;
  engine::Ref<engine::Transform> p2;
  bool autoRegnerate = true;
  bool useLineRenderer = true;
  /// Segment shape in mesh mode (a plane or quad becomes a cube).
  engine::PrimitiveType primitive = engine::PrimitiveType::Cube;

  /// cosh(t).
  static float CosH(float t);
  /// a·cosh(x / a).
  static float CalculateCatenary(float a, float x);
  /// The wire's points from `from` to `to` (world), as described above; empty when the
  /// resolution or the parameter is not positive.
  static std::vector<engine::Vector3> WirePoints(engine::Vector3 from, engine::Vector3 to, float resolution,
                                                 float a);

  /// The points of the last Regenerate.
  const std::vector<engine::Vector3>& Points() const { return m_points; }
  /// Builds the wire again (nothing without both end points).
  void Regenerate();

  void Start() override;
  void LateUpdate() override;
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  void GenerateWithPrimitive();

  std::shared_ptr<const engine::Mesh> primitiveMesh;
  float primitiveHeight = 1.0f;
  std::vector<engine::Vector3> m_points;
};

}  // namespace helperkit
