/*
 * Turns a body's collision shapes and total mass into a centre of mass, principal moments of
 * inertia and the rotation of the axes they belong to. Compute takes a short path for a single
 * primitive, whose own axes are already principal. Otherwise it finds each shape's volume, centre
 * and inertia at density 1, from closed formulas for primitives and by integration for meshes. It
 * then sums them about the common centre, scales by the real density and diagonalises the tensor
 * with MassJacobi. The sums run in double and are narrowed to float for the result.
 */
#include "engine/physics/MassProperties.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/mesh/Mesh.h"

namespace engine {

namespace {

using MassMatrix = std::array<std::array<double, 3>, 3>;

MassMatrix MassZero() {
  return MassMatrix{};
}

// Gives the matrix r for which r times v equals q * v. The callers use its transpose as its
// inverse, which holds for a unit quaternion.
MassMatrix MassRotationOf(const Quaternion& q) {
  // Columns are the rotated axes.
  Vector3 x = q * Vector3::Right();
  Vector3 y = q * Vector3::Up();
  Vector3 z = q * Vector3::Forward();
  MassMatrix r{};
  for (int i = 0; i < 3; ++i) {
    r[i][0] = x[i];
    r[i][1] = y[i];
    r[i][2] = z[i];
  }
  return r;
}

/// R * diag(d) * R^T.
MassMatrix MassRotateDiagonal(const MassMatrix& r, const Vector3& d) {
  MassMatrix out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) {
        // r[j][k] is the transpose of r. With a quarter turn about z, moments (5, 2, 5) become (2,
        // 5, 5) on the diagonal.
        sum += r[i][k] * d[k] * r[j][k];
      }
      out[i][j] = sum;
    }
  }
  return out;
}

/// Volume-weighted inertia (density 1) of a shape about its own centre, in its own axes; false
/// for meshes, which are integrated separately.
bool MassPrimitiveInertia(const PhysicsShape& s, double volume, Vector3& out) {
  switch (s.type) {
    case PhysicsShapeType::Box: {
      // Full edge lengths from the half extents; the absolute value lets a mirrored, negative
      // extent count like a positive one. Edges 1, 2, 1 give volume 2 and a moment about x of 2 *
      // (4 + 1) / 12 = 0.83.
      double a = 2.0 * std::fabs(s.halfExtents.x);
      double b = 2.0 * std::fabs(s.halfExtents.y);
      double c = 2.0 * std::fabs(s.halfExtents.z);
      out = Vector3(static_cast<float>(volume * (b * b + c * c) / 12.0),
                    static_cast<float>(volume * (a * a + c * c) / 12.0),
                    static_cast<float>(volume * (a * a + b * b) / 12.0));
      return true;
    }
    case PhysicsShapeType::Sphere: {
      float i = static_cast<float>(0.4 * volume * s.radius * s.radius);
      out = Vector3(i, i, i);
      return true;
    }
    case PhysicsShapeType::Capsule: {
      double r = s.radius;
      // Length of the cylindrical part, since height includes both round ends: height 2 and radius
      // 0.5 leave 1. A height below the diameter gives 0, and the formulas reduce to those of a
      // sphere. Volume must use the same rule, as its result scales these moments.
      double h = std::max(0.0, static_cast<double>(s.height) - 2.0 * r);
      double cylinder = Mathf::PI * r * r * h;
      double caps = 4.0 / 3.0 * Mathf::PI * r * r * r;
      double along = cylinder * r * r / 2.0 + caps * 2.0 * r * r / 5.0;
      // The h terms move the two half spheres out to the cylinder's ends; each has its centroid
      // 3r/8 beyond the end face.
      double across = cylinder * (h * h / 12.0 + r * r / 4.0) +
                      caps * (2.0 * r * r / 5.0 + h * h / 4.0 + 3.0 * h * r / 8.0);
      out = Vector3(static_cast<float>(across), static_cast<float>(across), static_cast<float>(across));
      // The clamp keeps the index within the vector's three components; the capsule's long axis
      // gets the smaller moment.
      out[std::clamp(s.axis, 0, 2)] = static_cast<float>(along);
      return true;
    }
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh:
      break;
  }
  return false;
}

/// Volume, centroid and covariance (about the origin) of a closed triangle mesh, by summing the
/// signed tetrahedra from the origin to each triangle.
void MassMeshIntegrals(const PhysicsShape& s, double& volume, Vector3& centroid, MassMatrix& covariance) {
  // The mesh must not be null; both callers test it first. Results are in the mesh's own frame
  // after meshScale, before the shape's position and rotation.
  volume = 0;
  covariance = MassZero();
  double cx = 0;
  double cy = 0;
  double cz = 0;
  const auto& vertices = s.mesh->vertices;
  const auto& indices = s.mesh->indices;
  // Stops before an incomplete last triangle.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vector3 a = Vector3::Scale(vertices[indices[t]], s.meshScale);
    Vector3 b = Vector3::Scale(vertices[indices[t + 1]], s.meshScale);
    Vector3 c = Vector3::Scale(vertices[indices[t + 2]], s.meshScale);
    // Six times the signed volume of the tetrahedron. Corners (1,0,0), (0,1,0), (0,0,1) give det
    // 1, volume 1/6, and cx 1/24, so a centroid x of 0.25. Triangles facing the origin count
    // negative and cancel what lies outside the mesh, which is why the surface must be closed and
    // wound consistently.
    double det = Vector3::Dot(a, Vector3::Cross(b, c));
    volume += det / 6.0;
    cx += det * (a.x + b.x + c.x) / 24.0;
    cy += det * (a.y + b.y + c.y) / 24.0;
    cz += det * (a.z + b.z + c.z) / 24.0;
    const Vector3 sum = a + b + c;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // For that same tetrahedron, entry [0][0] is (1 + 1) / 120 = 1/60 and entry [0][1] is
        // 1/120.
        double term = a[i] * a[j] + b[i] * b[j] + c[i] * c[j] + sum[i] * sum[j];
        covariance[i][j] += det * term / 120.0;
      }
    }
  }
  if (volume < 0) {
    // Wound the other way round: every integral flips sign together.
    volume = -volume;
    cx = -cx;
    cy = -cy;
    cz = -cz;
    for (auto& row : covariance) {
      for (double& v : row) {
        v = -v;
      }
    }
  }
  centroid = volume > 0 ? Vector3(static_cast<float>(cx / volume), static_cast<float>(cy / volume),
                                  static_cast<float>(cz / volume))
                        : Vector3();
}

/// Eigen decomposition of a symmetric 3x3 matrix by Jacobi rotations: `values` on the diagonal
/// of V^T A V, the columns of `vectors` the axes.
void MassJacobi(MassMatrix a, Vector3& values, MassMatrix& vectors) {
  vectors = MassZero();
  for (int i = 0; i < 3; ++i) {
    vectors[i][i] = 1.0;
  }
  for (int sweep = 0; sweep < 32; ++sweep) {
    double off = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
    double scale = std::fabs(a[0][0]) + std::fabs(a[1][1]) + std::fabs(a[2][2]);
    // Stops once the off-diagonal part is negligible relative to the diagonal, so the test works
    // for tiny and huge bodies alike.
    if (off <= 1e-12 * std::max(scale, 1e-30)) {
      break;
    }
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0.0) {
          continue;
        }
        // Picks the smaller of the two angles that zero a[p][q], at most 45 degrees, which keeps
        // the iteration stable. For diagonal 2, 2 and off-diagonal 1, theta is 0 and t is 1,
        // leaving 1 and 3 on the diagonal.
        double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        double c = 1.0 / std::sqrt(t * t + 1.0);
        double s = t * c;
        // Columns first, then rows: together they form J^T A J, which keeps the matrix symmetric.
        // The third loop applies the same turn to the axes, so column i keeps matching value i.
        for (int k = 0; k < 3; ++k) {
          double akp = a[k][p];
          double akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          double apk = a[p][k];
          double aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          double vkp = vectors[k][p];
          double vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  // The values are in no sorted order; their pairing with the columns is what counts.
  values = Vector3(static_cast<float>(a[0][0]), static_cast<float>(a[1][1]), static_cast<float>(a[2][2]));
}

Quaternion MassQuaternionOf(const MassMatrix& m) {
  Vector3 x(static_cast<float>(m[0][0]), static_cast<float>(m[1][0]), static_cast<float>(m[2][0]));
  Vector3 y(static_cast<float>(m[0][1]), static_cast<float>(m[1][1]), static_cast<float>(m[2][1]));
  Vector3 z = Vector3::Cross(x, y);  // a proper rotation whatever the sign Jacobi gave the third axis
  return Quaternion::LookRotation(z, y);
}

}  // namespace

float MassProperties::Volume(const PhysicsShape& s) {
  switch (s.type) {
    case PhysicsShapeType::Box:
      return 8.0f * std::fabs(s.halfExtents.x * s.halfExtents.y * s.halfExtents.z);
    case PhysicsShapeType::Sphere:
      return 4.0f / 3.0f * Mathf::PI * s.radius * s.radius * s.radius;
    case PhysicsShapeType::Capsule: {
      float h = std::max(0.0f, s.height - 2.0f * s.radius);
      return Mathf::PI * s.radius * s.radius * h + 4.0f / 3.0f * Mathf::PI * s.radius * s.radius * s.radius;
    }
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh: {
      // Without a mesh there is no volume.
      if (!s.mesh) {
        return 0.0f;
      }
      double volume = 0;
      Vector3 centroid;
      MassMatrix covariance;
      MassMeshIntegrals(s, volume, centroid, covariance);
      return static_cast<float>(volume);
    }
  }
  return 0.0f;
}

MassProperties MassProperties::Compute(const std::vector<PhysicsShape>& shapes, float mass) {
  MassProperties out;
  if (shapes.size() == 1 && shapes[0].type != PhysicsShapeType::ConvexMesh &&
      shapes[0].type != PhysicsShapeType::TriangleMesh) {
    const PhysicsShape& s = shapes[0];
    double volume = Volume(s);
    Vector3 inertia;
    // A shape without volume leaves the defaults, and the test also guards the division below.
    // Mass 12 on the box with edges 1, 2, 1 gives moments (5, 2, 5).
    if (volume > 0 && MassPrimitiveInertia(s, volume, inertia)) {
      out.centerOfMass = s.position;
      out.inertiaRotation = s.rotation;
      out.inertia = inertia * static_cast<float>(mass / volume);
    }
    return out;
  }
  // Gather each shape's volume, centre and inertia about its centre in the body's axes.
  struct Part {
    double volume;
    Vector3 centre;
    MassMatrix inertia;
  };
  std::vector<Part> parts;
  double totalVolume = 0;
  for (const PhysicsShape& s : shapes) {
    Part part{0.0, s.position, MassZero()};
    Vector3 diagonal;
    if (s.type == PhysicsShapeType::ConvexMesh || s.type == PhysicsShapeType::TriangleMesh) {
      if (!s.mesh) {
        continue;
      }
      Vector3 centroid;
      MassMatrix covariance;
      MassMeshIntegrals(s, part.volume, centroid, covariance);
      if (part.volume <= 0) {
        continue;
      }
      // Covariance about the centroid, then I = trace(C) E - C, turned into the body's axes.
      MassMatrix c = covariance;
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          // Shifts the second moments from the mesh origin to its centroid; the parallel axis step
          // further down expects inertia about the part's own centre.
          c[i][j] -= part.volume * centroid[i] * centroid[j];
        }
      }
      double trace = c[0][0] + c[1][1] + c[2][2];
      MassMatrix local{};
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          local[i][j] = (i == j ? trace : 0.0) - c[i][j];
        }
      }
      MassMatrix r = MassRotationOf(s.rotation);
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          double sum = 0;
          for (int k = 0; k < 3; ++k) {
            for (int l = 0; l < 3; ++l) {
              sum += r[i][k] * local[k][l] * r[j][l];
            }
          }
          part.inertia[i][j] = sum;
        }
      }
      part.centre = s.position + s.rotation * centroid;
    } else {
      part.volume = Volume(s);
      if (part.volume <= 0 || !MassPrimitiveInertia(s, part.volume, diagonal)) {
        continue;
      }
      part.inertia = MassRotateDiagonal(MassRotationOf(s.rotation), diagonal);
    }
    // Volumes simply add up, so a region where shapes overlap counts once for each of them.
    totalVolume += part.volume;
    parts.push_back(part);
  }
  // Reached with no usable shape, including an empty list: the defaults are returned and nothing
  // is divided by zero.
  if (totalVolume <= 0) {
    return out;
  }
  double cx = 0;
  double cy = 0;
  double cz = 0;
  for (const Part& p : parts) {
    cx += p.volume * p.centre.x;
    cy += p.volume * p.centre.y;
    cz += p.volume * p.centre.z;
  }
  Vector3 com(static_cast<float>(cx / totalVolume), static_cast<float>(cy / totalVolume),
              static_cast<float>(cz / totalVolume));
  MassMatrix tensor = MassZero();
  for (const Part& p : parts) {
    // Parallel axes: move each part's inertia to the common centre.
    Vector3 d = p.centre - com;
    double d2 = d.SqrMagnitude();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Two unit cubes centred at x = -1 and x = 1 have d2 = 1: each adds nothing extra about x,
        // but 1 about y and z.
        tensor[i][j] += p.inertia[i][j] + p.volume * ((i == j ? d2 : 0.0) - d[i] * d[j]);
      }
    }
  }
  // One density for the whole body, so each shape carries mass in proportion to its volume.
  double density = mass / totalVolume;
  for (auto& row : tensor) {
    for (double& v : row) {
      v *= density;
    }
  }
  Vector3 values;
  MassMatrix axes;
  MassJacobi(tensor, values, axes);
  out.centerOfMass = com;
  // Reversing a principal axis does not change the moment about it, so the third axis rebuilt
  // there still fits values.z.
  out.inertiaRotation = MassQuaternionOf(axes);
  // The moments in the order of the rotation's axes (LookRotation keeps x and y as given).
  out.inertia = Vector3(std::max(values.x, 1e-9f), std::max(values.y, 1e-9f), std::max(values.z, 1e-9f));
  return out;
}

}  // namespace engine
