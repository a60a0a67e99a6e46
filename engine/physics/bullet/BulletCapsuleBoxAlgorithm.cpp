#include "engine/physics/bullet/BulletCapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this squared distance (m^2) the capsule's core segment is taken to touch the box's core.
constexpr btScalar kTouchEpsilon2 = 1e-10f;
// An edge axis must beat the best face axis by this share and margin (metres) to be chosen:
// faces give steadier normals from one step to the next when the two are nearly as good.
constexpr btScalar kEdgeShare = 0.95f;
constexpr btScalar kEdgeMargin = 1e-3f;
// Two contacts whose normals differ more than this (cosine) are on different features.
constexpr btScalar kSameFeature = 0.999f;

btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
  return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                   std::clamp(p.z(), -half.z(), half.z()));
}

/// The parameter in [0, 1] of the point of the segment `a + d t` closest to the box [-half,
/// half]. The squared distance is a convex piecewise quadratic in t, its pieces cut where the
/// segment crosses a face plane: each piece is minimised exactly and the smallest kept (the
/// first one on ties, so a segment parallel to a face answers its start).
btScalar ClosestOnSegment(const btVector3& a, const btVector3& d, const btVector3& half) {
  btScalar cuts[8];
  int count = 0;
  cuts[count++] = 0;
  cuts[count++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      continue;
    }
    for (btScalar side : {-half[i], half[i]}) {
      btScalar t = (side - a[i]) / d[i];
      if (t > 0 && t < 1) {
        cuts[count++] = t;
      }
    }
  }
  // At most eight cuts: an insertion sort.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) {
      std::swap(cuts[j], cuts[j - 1]);
    }
  }
  btScalar bestT = 0;
  btScalar best = std::numeric_limits<btScalar>::max();
  for (int k = 0; k + 1 < count; ++k) {
    btScalar t0 = cuts[k];
    btScalar t1 = cuts[k + 1];
    if (t1 <= t0) {
      continue;
    }
    // Which axes lie outside is fixed inside a piece: read it at the middle.
    btScalar middle = (t0 + t1) * btScalar(0.5);
    btScalar slope = 0;
    btScalar curvature = 0;
    for (int i = 0; i < 3; ++i) {
      btScalar p = a[i] + d[i] * middle;
      btScalar offset;
      if (p > half[i]) {
        offset = a[i] - half[i];
      } else if (p < -half[i]) {
        offset = a[i] + half[i];
      } else {
        continue;
      }
      slope += offset * d[i];
      curvature += d[i] * d[i];
    }
    btScalar t = curvature > 0 ? std::clamp(-slope / curvature, t0, t1) : t0;
    btVector3 p = a + d * t;
    btScalar distance2 = (p - ClampToBox(p, half)).length2();
    if (distance2 < best) {
      best = distance2;
      bestT = t;
    }
  }
  return bestT;
}

/// Parameter in [0, 1] on the segment `a + d s` of its point closest to the segment from
/// `c - e h` to `c + e h` (`e` a unit axis, `h` >= 0).
btScalar ClosestToEdge(const btVector3& a, const btVector3& d, const btVector3& c, const btVector3& e,
                       btScalar h) {
  btVector3 start = c - e * h;
  btVector3 edge = e * (2 * h);
  btVector3 r = a - start;
  btScalar dd = d.dot(d);
  btScalar ee = edge.dot(edge);
  btScalar de = d.dot(edge);
  btScalar dr = d.dot(r);
  btScalar er = edge.dot(r);
  if (dd <= 0) {
    return 0;
  }
  if (ee <= 0) {
    return std::clamp(-dr / dd, btScalar(0), btScalar(1));
  }
  btScalar denominator = dd * ee - de * de;
  btScalar s = denominator > 0 ? std::clamp((de * er - dr * ee) / denominator, btScalar(0), btScalar(1)) : 0;
  btScalar t = (de * s + er) / ee;
  if (t < 0) {
    s = std::clamp(-dr / dd, btScalar(0), btScalar(1));
  } else if (t > 1) {
    s = std::clamp((de - dr) / dd, btScalar(0), btScalar(1));
  }
  return s;
}

/// How far the box [-half, half] reaches from its centre along the unit `axis`.
btScalar ExtentAlong(const btVector3& axis, const btVector3& half) {
  return std::fabs(axis.x()) * half.x() + std::fabs(axis.y()) * half.y() + std::fabs(axis.z()) * half.z();
}

/// Narrows [lo, hi] to the parameters of the segment `a + d t` that lie over the face of the box
/// with normal axis `axis` (margin included). Left as it is if no part does, which overlapping
/// cores rule out but rounding might not.
void ClipToFace(const btVector3& a, const btVector3& d, const btVector3& half, btScalar margin, int axis,
                btScalar& lo, btScalar& hi) {
  btScalar from = lo;
  btScalar to = hi;
  for (int i = 0; i < 3; ++i) {
    if (i == axis) {
      continue;
    }
    const btScalar bound = half[i] + margin;
    if (d[i] == 0) {
      if (std::fabs(a[i]) > bound) {
        return;
      }
      continue;
    }
    btScalar t0 = (-bound - a[i]) / d[i];
    btScalar t1 = (bound - a[i]) / d[i];
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    from = std::max(from, t0);
    to = std::min(to, t1);
  }
  if (from <= to) {
    lo = from;
    hi = to;
  }
}

}  // namespace

int BulletCapsuleBoxAlgorithm::Collide(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                       const btBoxShape& box, const btTransform& boxPose, btScalar threshold,
                                       Contact out[2]) {
  const btScalar radius = capsule.getRadius();
  const btScalar margin = box.getMargin();
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  const btScalar reach = radius + margin;

  // Everything below is in the box's frame.
  btVector3 up(0, 0, 0);
  up[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btTransform toBox = boxPose.inverseTimes(capsulePose);
  const btVector3 a = toBox(-up);
  const btVector3 b = toBox(up);
  const btVector3 d = b - a;
  const btMatrix3x3& basis = boxPose.getBasis();
  const btScalar apart2 = radius * radius;  // a second point closer than this adds nothing

  auto emit = [&](int index, const btVector3& normal, const btVector3& pointOnBox, btScalar depth) {
    out[index].normal = basis * normal;
    out[index].pointOnBox = boxPose(pointOnBox);
    out[index].depth = depth;
  };

  const btScalar t = ClosestOnSegment(a, d, half);
  const btVector3 p = a + d * t;
  const btVector3 q = ClampToBox(p, half);
  const btScalar distance2 = (p - q).length2();
  if (distance2 > kTouchEpsilon2) {
    // The cores are apart: the closest points give the normal and the depth.
    const btScalar distance = std::sqrt(distance2);
    const btVector3 normal = (p - q) / distance;
    const btScalar depth = distance - reach;
    if (depth >= threshold) {
      return 0;
    }
    emit(0, normal, q + normal * margin, depth);
    const btVector3 other = t < btScalar(0.5) ? b : a;
    const btVector3 otherQ = ClampToBox(other, half);
    const btScalar otherDistance2 = (other - otherQ).length2();
    if (otherDistance2 <= kTouchEpsilon2 || (otherQ - q).length2() <= apart2) {
      return 1;
    }
    const btScalar otherDistance = std::sqrt(otherDistance2);
    const btVector3 otherNormal = (other - otherQ) / otherDistance;
    const btScalar otherDepth = otherDistance - reach;
    if (otherDepth >= threshold || otherNormal.dot(normal) < kSameFeature) {
      return 1;
    }
    emit(1, otherNormal, otherQ + otherNormal * margin, otherDepth);
    return 2;
  }

  // The cores overlap: the axis along which the segment leaves the box soonest. Candidates are
  // the box's face normals and, for a segment, its direction crossed with each box edge.
  btScalar bestOverlap = std::numeric_limits<btScalar>::max();
  btVector3 bestNormal(0, 1, 0);
  int bestFace = -1;  // face axis, or -1 for an edge
  int bestEdge = -1;
  auto consider = [&](const btVector3& axis, int face, int edge) {
    const btScalar extent = ExtentAlong(axis, half);
    const btScalar sa = a.dot(axis);
    const btScalar sb = b.dot(axis);
    const btScalar towards = extent - std::min(sa, sb);  // moving the capsule along +axis
    const btScalar away = std::max(sa, sb) + extent;     // along -axis
    const btScalar overlap = std::max(btScalar(0), std::min(towards, away));
    if (face < 0 && overlap >= bestOverlap * kEdgeShare - kEdgeMargin) {
      return;
    }
    if (overlap < bestOverlap) {
      bestOverlap = overlap;
      bestNormal = towards <= away ? axis : -axis;
      bestFace = face;
      bestEdge = edge;
    }
  };
  for (int k = 0; k < 3; ++k) {
    btVector3 axis(0, 0, 0);
    axis[k] = 1;
    consider(axis, k, -1);
  }
  const btScalar length2 = d.length2();
  for (int k = 0; k < 3 && length2 > 0; ++k) {
    btVector3 axis(0, 0, 0);
    axis[k] = 1;
    const btVector3 cross = d.cross(axis);
    const btScalar cross2 = cross.length2();
    if (cross2 > btScalar(1e-6) * length2) {
      consider(cross / std::sqrt(cross2), -1, k);
    }
  }

  const btVector3& n = bestNormal;
  const btScalar surface = ExtentAlong(n, half) + margin;  // the box's face along n, from its centre
  // A point of the segment against the face along n: its depth, and the contact it makes there.
  const auto depthAlong = [&](const btVector3& point) { return point.dot(n) - surface - radius; };
  const auto emitAlong = [&](int index, const btVector3& point) {
    emit(index, n, point + n * (surface - point.dot(n)), depthAlong(point));
  };
  if (bestFace >= 0) {
    // The part of the segment over the face, and of it the end deepest along the normal
    // projected onto the face; the other end too when it also touches.
    btScalar lo = 0;
    btScalar hi = 1;
    ClipToFace(a, d, half, margin, bestFace, lo, hi);
    const btVector3 start = a + d * lo;
    const btVector3 end = a + d * hi;
    const bool startDeeper = start.dot(n) <= end.dot(n);
    const btVector3& deep = startDeeper ? start : end;
    const btVector3& other = startDeeper ? end : start;
    emitAlong(0, deep);
    if (depthAlong(other) >= threshold || (other - deep).length2() <= apart2) {
      return 1;
    }
    emitAlong(1, other);
    return 2;
  }

  // An edge: the segment crosses it, so the contact is where the segment passes closest to it.
  btVector3 corner(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    if (i != bestEdge) {
      corner[i] = n[i] > 0 ? half[i] : (n[i] < 0 ? -half[i] : 0);
    }
  }
  btVector3 edgeAxis(0, 0, 0);
  edgeAxis[bestEdge] = 1;
  emitAlong(0, a + d * ClosestToEdge(a, d, corner, edgeAxis, half[bestEdge]));
  return 1;
}

void BulletCapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 const btDispatcherInfo& dispatchInfo,
                                                 btManifoldResult* result) {
  const btScalar threshold = Begin(body0, body1, dispatchInfo, result);
  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsule = capsuleFirst ? body0 : body1;
  const btCollisionObjectWrapper* box = capsuleFirst ? body1 : body0;
  Contact contacts[2];
  const int count =
      Collide(*static_cast<const btCapsuleShape*>(capsule->getCollisionShape()), capsule->getWorldTransform(),
              *static_cast<const btBoxShape*>(box->getCollisionShape()), box->getWorldTransform(), threshold,
              contacts);
  // The manifold's second body is the one the reported normal and point belong to.
  const bool boxIsSecond = Manifold().getBody1() == box->getCollisionObject();
  for (int i = 0; i < count; ++i) {
    const Contact& c = contacts[i];
    if (boxIsSecond) {
      Add(result, c.normal, c.pointOnBox, c.depth);
    } else {
      Add(result, -c.normal, c.pointOnBox + c.normal * c.depth, c.depth);
    }
  }
}

void BulletCapsuleBoxAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& func) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &func);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &func);
}

}  // namespace engine
