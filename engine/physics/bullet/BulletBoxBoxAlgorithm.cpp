#include "engine/physics/bullet/BulletBoxBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Axes closer to parallel than this (length of the cross product of unit axes) make no edge axis.
constexpr btScalar kBoxBoxParallel = 1e-4f;
// An edge axis must beat the best face axis by this share and margin (metres) to be chosen: face
// contacts are steadier from one step to the next when the two are nearly as good.
constexpr btScalar kBoxBoxEdgeShare = 0.05f;
constexpr btScalar kBoxBoxEdgeMargin = 1e-3f;
// Most points a face contact keeps, as many as a manifold holds.
constexpr int kBoxBoxMaxPoints = 4;

using BoxBoxContact = BulletBoxBoxAlgorithm::Contact;

/// A box in world space: centre, unit axes and half extents.
struct BoxBoxShape {
  btVector3 centre;
  btVector3 axis[3];
  btVector3 half;
};

BoxBoxShape BoxBoxMake(const btVector3& half, const btTransform& pose) {
  BoxBoxShape box;
  box.centre = pose.getOrigin();
  for (int i = 0; i < 3; ++i) {
    box.axis[i] = pose.getBasis().getColumn(i);
  }
  box.half = half;
  return box;
}

/// How far the box reaches from its centre along `direction` (need not be a unit vector).
btScalar BoxBoxExtent(const BoxBoxShape& box, const btVector3& direction) {
  return box.half.x() * std::fabs(box.axis[0].dot(direction)) +
         box.half.y() * std::fabs(box.axis[1].dot(direction)) +
         box.half.z() * std::fabs(box.axis[2].dot(direction));
}

/// The separating-axis candidates' best: the signed distance along it and which it is.
struct BoxBoxAxis {
  btScalar separation = -std::numeric_limits<btScalar>::max();
  int kind = -1;              // 0: a face of A, 1: a face of B, 2: an edge of A with an edge of B
  int first = 0;              // the face's axis, or A's edge axis
  int second = 0;             // B's edge axis
  btVector3 normal{0, 0, 0};  // unit, from A towards B
};

/// A point of a face polygon being clipped.
struct BoxBoxPolygon {
  btVector3 points[8];
  int count = 0;
};

/// Keeps the part of `in` where `(p - origin) . axis * side <= extent`.
void BoxBoxClip(const BoxBoxPolygon& in, const btVector3& origin, const btVector3& axis, btScalar side,
                btScalar extent, BoxBoxPolygon& out) {
  out.count = 0;
  for (int k = 0; k < in.count; ++k) {
    const btVector3& p = in.points[k];
    const btVector3& q = in.points[(k + 1) % in.count];
    const btScalar dp = side * (p - origin).dot(axis) - extent;
    const btScalar dq = side * (q - origin).dot(axis) - extent;
    if (dp <= 0 && out.count < 8) {
      out.points[out.count++] = p;
    }
    if ((dp < 0) != (dq < 0) && dp != dq && out.count < 8) {
      out.points[out.count++] = p + (q - p) * (dp / (dp - dq));
    }
  }
}

/// The contacts of the incident box `inc` against the face of `ref` along `n` (unit, pointing
/// from `ref` towards `inc`), face axis `face`: the incident box's most opposed face clipped to
/// the reference face. Points are on the incident box; `separation` along `n`.
int BoxBoxFaceContacts(const BoxBoxShape& ref, int face, const btVector3& n, const BoxBoxShape& inc,
                       btScalar threshold, btVector3 points[8], btScalar separations[8]) {
  int m = 0;
  btScalar most = -1;
  for (int k = 0; k < 3; ++k) {
    const btScalar along = std::fabs(inc.axis[k].dot(n));
    if (along > most) {
      most = along;
      m = k;
    }
  }
  const btVector3 faceNormal = inc.axis[m].dot(n) > 0 ? -inc.axis[m] : inc.axis[m];
  const btVector3 faceCentre = inc.centre + faceNormal * inc.half[m];
  const btVector3 u = inc.axis[(m + 1) % 3] * inc.half[(m + 1) % 3];
  const btVector3 v = inc.axis[(m + 2) % 3] * inc.half[(m + 2) % 3];
  BoxBoxPolygon polygon;
  polygon.count = 4;
  polygon.points[0] = faceCentre + u + v;
  polygon.points[1] = faceCentre - u + v;
  polygon.points[2] = faceCentre - u - v;
  polygon.points[3] = faceCentre + u - v;
  BoxBoxPolygon scratch;
  for (int side = 1; side <= 2; ++side) {
    const int k = (face + side) % 3;
    for (btScalar sign : {btScalar(1), btScalar(-1)}) {
      BoxBoxClip(polygon, ref.centre, ref.axis[k], sign, ref.half[k], scratch);
      polygon = scratch;
    }
  }
  const btVector3 refCentre = ref.centre + n * ref.half[face];
  int count = 0;
  for (int k = 0; k < polygon.count; ++k) {
    const btScalar separation = (polygon.points[k] - refCentre).dot(n);
    if (separation < threshold) {
      points[count] = polygon.points[k];
      separations[count] = separation;
      ++count;
    }
  }
  return count;
}

/// Picks at most four of the points: the deepest, the one farthest from it, the one farthest
/// from the line through those two, then the one farthest from all three (a wide, steady base).
int BoxBoxKeepFour(btVector3 points[8], btScalar separations[8], int count) {
  if (count <= kBoxBoxMaxPoints) {
    return count;
  }
  int chosen[kBoxBoxMaxPoints];
  chosen[0] = static_cast<int>(std::min_element(separations, separations + count) - separations);
  auto farthest = [&](int taken, auto score) {
    int best = -1;
    btScalar bestScore = -1;
    for (int k = 0; k < count; ++k) {
      if (std::find(chosen, chosen + taken, k) != chosen + taken) {
        continue;
      }
      const btScalar s = score(points[k]);
      if (s > bestScore) {
        bestScore = s;
        best = k;
      }
    }
    return best;
  };
  const btVector3 p0 = points[chosen[0]];
  chosen[1] = farthest(1, [&](const btVector3& p) { return (p - p0).length2(); });
  const btVector3 p1 = points[chosen[1]];
  chosen[2] = farthest(2, [&](const btVector3& p) { return (p - p0).cross(p - p1).length2(); });
  const btVector3 p2 = points[chosen[2]];
  chosen[3] = farthest(3, [&](const btVector3& p) {
    return std::min({(p - p0).length2(), (p - p1).length2(), (p - p2).length2()});
  });
  btVector3 keptPoints[kBoxBoxMaxPoints];
  btScalar keptSeparations[kBoxBoxMaxPoints];
  for (int k = 0; k < kBoxBoxMaxPoints; ++k) {
    keptPoints[k] = points[chosen[k]];
    keptSeparations[k] = separations[chosen[k]];
  }
  for (int k = 0; k < kBoxBoxMaxPoints; ++k) {
    points[k] = keptPoints[k];
    separations[k] = keptSeparations[k];
  }
  return kBoxBoxMaxPoints;
}

/// The contact of an edge pair: the closest points of A's edge along `edgeA` and B's along
/// `edgeB`, those of each box farthest along the normal towards the other.
BoxBoxContact BoxBoxEdgeContact(const BoxBoxShape& a, int edgeA, const BoxBoxShape& b, int edgeB,
                                const BoxBoxAxis& axis) {
  const btVector3& n = axis.normal;  // from A towards B
  btVector3 pa = a.centre;
  btVector3 pb = b.centre;
  for (int k = 0; k < 3; ++k) {
    if (k != edgeA) {
      pa += a.axis[k] * (a.axis[k].dot(n) >= 0 ? a.half[k] : -a.half[k]);
    }
    if (k != edgeB) {
      pb += b.axis[k] * (b.axis[k].dot(n) > 0 ? -b.half[k] : b.half[k]);
    }
  }
  const btVector3& da = a.axis[edgeA];
  const btVector3& db = b.axis[edgeB];
  const btVector3 w = pa - pb;
  const btScalar ab = da.dot(db);
  const btScalar denominator = 1 - ab * ab;
  btScalar s = denominator > 0 ? (ab * db.dot(w) - da.dot(w)) / denominator : 0;
  s = std::clamp(s, -a.half[edgeA], a.half[edgeA]);
  const btScalar t = std::clamp(db.dot(w) + s * ab, -b.half[edgeB], b.half[edgeB]);
  BoxBoxContact c;
  c.normal = -n;
  c.pointOnB = pb + db * t;
  c.depth = axis.separation;
  return c;
}

}  // namespace

int BulletBoxBoxAlgorithm::Collide(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                                   const btTransform& poseB, btScalar threshold, Contact out[4]) {
  const btVector3 d = poseB.getOrigin() - poseA.getOrigin();
  // Bounding spheres apart by the threshold: nothing to find.
  const btScalar spheres = halfA.length() + halfB.length() + threshold;
  if (d.length2() >= spheres * spheres) {
    return 0;
  }
  const BoxBoxShape a = BoxBoxMake(halfA, poseA);
  const BoxBoxShape b = BoxBoxMake(halfB, poseB);

  BoxBoxAxis face;
  for (int side = 0; side < 2; ++side) {
    const BoxBoxShape& own = side == 0 ? a : b;
    const BoxBoxShape& other = side == 0 ? b : a;
    for (int i = 0; i < 3; ++i) {
      const btVector3& axis = own.axis[i];
      const btScalar centres = d.dot(axis);
      const btScalar separation = std::fabs(centres) - own.half[i] - BoxBoxExtent(other, axis);
      if (separation >= threshold) {
        return 0;  // apart along this axis by more than the threshold
      }
      if (separation > face.separation) {
        face.separation = separation;
        face.kind = side;
        face.first = i;
        face.normal = centres >= 0 ? axis : -axis;
      }
    }
  }
  // The nine edge axes, only when needed: boxes apart along a face axis are taken to meet
  // there (a lower bound of their gap, so their speculative contacts only err on the safe side).
  BoxBoxAxis edge;
  bool edgesApart = false;
  const auto findEdge = [&] {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const btVector3 cross = a.axis[i].cross(b.axis[j]);
        const btScalar length = cross.length();
        if (length < kBoxBoxParallel) {
          continue;
        }
        const btVector3 axis = cross / length;
        const btScalar centres = d.dot(axis);
        const btScalar separation = std::fabs(centres) - BoxBoxExtent(a, axis) - BoxBoxExtent(b, axis);
        if (separation >= threshold) {
          edgesApart = true;
          return;
        }
        if (separation > edge.separation) {
          edge.separation = separation;
          edge.kind = 2;
          edge.first = i;
          edge.second = j;
          edge.normal = centres >= 0 ? axis : -axis;
        }
      }
    }
  };
  if (face.separation <= 0) {
    findEdge();
    if (edgesApart) {
      return 0;
    }
  }
  const bool useEdge =
      edge.kind == 2 &&
      edge.separation > face.separation + kBoxBoxEdgeShare * std::fabs(face.separation) + kBoxBoxEdgeMargin;
  if (!useEdge) {
    btVector3 points[8];
    btScalar separations[8];
    // The reference face's normal points towards the incident box.
    const bool aIsReference = face.kind == 0;
    const btVector3 n = aIsReference ? face.normal : -face.normal;
    int count = aIsReference ? BoxBoxFaceContacts(a, face.first, n, b, threshold, points, separations)
                             : BoxBoxFaceContacts(b, face.first, n, a, threshold, points, separations);
    count = BoxBoxKeepFour(points, separations, count);
    for (int k = 0; k < count; ++k) {
      // Normals point from B towards A; points lie on B.
      out[k].normal = aIsReference ? -n : n;
      out[k].pointOnB = aIsReference ? points[k] : points[k] - n * separations[k];
      out[k].depth = separations[k];
    }
    std::sort(out, out + count,
              [](const BoxBoxContact& x, const BoxBoxContact& y) { return x.depth < y.depth; });
    if (count > 0) {
      return count;
    }
    // Faces that do not overlap side to side (boxes apart across an edge) touch, if at all,
    // at edges.
    if (face.separation > 0) {
      findEdge();
    }
    if (edgesApart || edge.kind != 2 || edge.separation >= threshold) {
      return 0;
    }
  }
  out[0] = BoxBoxEdgeContact(a, edge.first, b, edge.second, edge);
  return 1;
}

void BulletBoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
  const btScalar threshold = Begin(body0, body1, dispatchInfo, result);
  // Normals and points are reported for the manifold's second body.
  const bool inOrder = Manifold().getBody0() == body0->getCollisionObject();
  const btCollisionObjectWrapper* a = inOrder ? body0 : body1;
  const btCollisionObjectWrapper* b = inOrder ? body1 : body0;
  Contact contacts[4];
  const int count =
      Collide(static_cast<const btBoxShape*>(a->getCollisionShape())->getHalfExtentsWithMargin(),
              a->getWorldTransform(),
              static_cast<const btBoxShape*>(b->getCollisionShape())->getHalfExtentsWithMargin(),
              b->getWorldTransform(), threshold, contacts);
  for (int i = 0; i < count; ++i) {
    Add(result, contacts[i].normal, contacts[i].pointOnB, contacts[i].depth);
  }
}

void BulletBoxBoxAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& func) {
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &func);
}

}  // namespace engine
