/*
 * Turns an image component's settings into coloured, textured geometry for a UI draw list.
 * Populate is the entry point: it picks one of three paths, a fill polygon, a single quad or a
 * nine-patch grid, and works out each shape in a unit square before mapping it onto the frame's
 * corners. Fill shapes come from FillPolygon, which depends on its arguments alone and leaves
 * radial sweeps to the helpers at the top. Corners run lower-left, upper-left, upper-right,
 * lower-right throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/UiDrawList.h"

namespace engine {

namespace {

// Where a ray from `c` (inside the unit square or on its edge) at `degrees` leaves the square.
Vector2 ImageSquareExit(Vector2 c, float degrees) {
  const float rad = degrees * Mathf::Deg2Rad;
  float dx = std::cos(rad);
  float dy = std::sin(rad);
  // Directions this small count as zero. The float cosine of 90 degrees is slightly off zero, so
  // from a centre on the left edge it would give a distance of 0 and collapse the ray onto the
  // centre.
  constexpr float kTiny = 1e-6f;
  float t = 1e9f;
  if (dx > kTiny) {
    t = std::min(t, (1.0f - c.x) / dx);
  } else if (dx < -kTiny) {
    t = std::min(t, -c.x / dx);
  }
  if (dy > kTiny) {
    t = std::min(t, (1.0f - c.y) / dy);
  } else if (dy < -kTiny) {
    t = std::min(t, -c.y / dy);
  }
  Vector2 p(c.x + dx * t, c.y + dy * t);
  return Vector2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

// A positive sweep runs counter-clockwise, a negative one clockwise. The outline is the centre,
// the two ray exits and each corner passed between them. From centre (0, 0), start 90 and sweep
// -67.5, the boundary is (0, 1), (1, 1), (1, 0.41), then reversed.
std::vector<Vector2> ImageRadialPolygon(Vector2 centre, float startDegrees, float sweepDegrees) {
  std::vector<Vector2> points;
  if (std::abs(sweepDegrees) < 1e-4f) {
    return points;
  }
  const float sign = sweepDegrees < 0.0f ? -1.0f : 1.0f;
  const float span = std::abs(sweepDegrees);
  std::vector<std::pair<float, Vector2>> along;  // (distance along the sweep, point)
  along.emplace_back(0.0f, ImageSquareExit(centre, startDegrees));
  const Vector2 corners[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
  for (const Vector2& corner : corners) {
    const Vector2 d = corner - centre;
    // A centre lying on this corner has no direction to it, and it is added as the centre anyway.
    if (d.SqrMagnitude() < 1e-10f) {
      continue;
    }
    const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    float rel = std::fmod((angle - startDegrees) * sign, 360.0f);
    if (rel < 0.0f) {
      rel += 360.0f;
    }
    // Corners at either end of the sweep are left out because the exit points already supply them.
    if (rel > 1e-4f && rel < span - 1e-4f) {
      along.emplace_back(rel, corner);
    }
  }
  along.emplace_back(span, ImageSquareExit(centre, startDegrees + sweepDegrees));
  // The corners were visited in a fixed order, so they must be sorted into sweep order or the
  // outline would cross itself.
  std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  points.push_back(centre);
  for (const auto& [distance, p] : along) {
    points.push_back(p);
  }
  if (sign < 0.0f) {
    // Keep the polygon counter-clockwise: centre first, then the boundary reversed.
    std::reverse(points.begin() + 1, points.end());
  }
  return points;
}

// Uses three corners only, so the quad is taken to be a parallelogram; rotation and skew are kept.
Vector2 ImageMapToQuad(const Vector2 (&c)[4], Vector2 uv) {
  return c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y;
}

}  // namespace

PF_DEFINE_COMPONENT(Image) {
  type.Field("m_sprite", &Image::m_sprite);
  type.Field("m_fillAmount", &Image::m_fillAmount);
  type.Field("m_fillMethod", &Image::m_fillMethod);
  type.Field("m_fillOrigin", &Image::m_fillOrigin);
  type.Field("m_fillClockwise", &Image::m_fillClockwise);
  type.Field("m_type", &Image::m_type);
  type.Field("m_preserveAspect", &Image::m_preserveAspect);
}

void Image::SetFillAmount(float amount) {
  m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

// Values written straight to the field bypass the setter, so the loaded one is passed through it
// here.
void Image::Awake() {
  SetFillAmount(m_fillAmount);
}

std::vector<Vector2> Image::FillPolygon(ImageFillMethod method, int origin, float amount, bool clockwise) {
  amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
  if (amount <= 0.0f) {
    return {};
  }
  // Wraps any origin, negatives included, into 0 to 3 for the tables below: 5 becomes 1 and -1
  // becomes 3.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case ImageFillMethod::Horizontal: {
      // Odd origins grow from the far side: an amount of 0.25 covers 0.75 to 1.
      const float x0 = origin % 2 == 1 ? 1.0f - amount : 0.0f;
      return {Vector2(x0, 0), Vector2(x0 + amount, 0), Vector2(x0 + amount, 1), Vector2(x0, 1)};
    }
    case ImageFillMethod::Vertical: {
      const float y0 = origin % 2 == 1 ? 1.0f - amount : 0.0f;
      return {Vector2(0, y0), Vector2(1, y0), Vector2(1, y0 + amount), Vector2(0, y0 + amount)};
    }
    case ImageFillMethod::Radial90: {
      static const Vector2 kCentre[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
      // Angles where a clockwise sweep begins; a counter-clockwise one begins at the other end of
      // the same quarter, 90 degrees lower.
      static const float kStart[4] = {90.0f, 0.0f, -90.0f, 180.0f};
      const float total = 90.0f;
      const float start = clockwise ? kStart[origin] : kStart[origin] - total;
      return ImageRadialPolygon(kCentre[origin], start, (clockwise ? -1.0f : 1.0f) * total * amount);
    }
    case ImageFillMethod::Radial180: {
      static const Vector2 kCentre[4] = {Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1),
                                         Vector2(1, 0.5f)};
      static const float kStart[4] = {180.0f, 90.0f, 0.0f, -90.0f};
      const float total = 180.0f;
      const float start = clockwise ? kStart[origin] : kStart[origin] - total;
      return ImageRadialPolygon(kCentre[origin], start, (clockwise ? -1.0f : 1.0f) * total * amount);
    }
    case ImageFillMethod::Radial360:
    default: {
      // Both directions begin at the same angle here, since a full turn has no other end.
      static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      return ImageRadialPolygon(Vector2(0.5f, 0.5f), kStart[origin],
                                (clockwise ? -1.0f : 1.0f) * 360.0f * amount);
    }
  }
}

void Image::Populate(UiDrawList& list, const UiQuadFrame& frame) {
  Color tint = GetDrawColor();
  tint.a *= frame.alpha;
  const Color32 color(tint);
  const std::shared_ptr<Sprite>& sprite = GetActiveSprite();
  std::shared_ptr<Texture> texture;
  if (sprite) {
    texture = sprite->GetTexture();
  }
  Vector2 c[4] = {frame.corners[0], frame.corners[1], frame.corners[2], frame.corners[3]};
  static const Vector2 kUnit[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};

  if (m_type == ImageType::Filled) {
    // The unit polygon also serves as texture coordinates, so a partial fill uncovers the picture
    // instead of squeezing it. This path ignores aspect and borders.
    std::vector<Vector2> unit = FillPolygon(m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise);
    std::vector<Vector2> points;
    for (const Vector2& u : unit) {
      points.push_back(ImageMapToQuad(c, u));
    }
    list.AddPolygon(texture, points, unit, color);
    return;
  }
  if (m_type == ImageType::Simple && m_preserveAspect && sprite) {
    // Shrink the longer side so the picture keeps its shape, centred in the rectangle.
    const float w = (c[3] - c[0]).Magnitude();
    const float h = (c[1] - c[0]).Magnitude();
    const float spriteAspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    if (w > 0.0f && h > 0.0f) {
      float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
      // A 200 by 100 rectangle with a square sprite uses half the width, from 0.25 to 0.75.
      if (w / h > spriteAspect) {
        const float used = spriteAspect * h / w;
        u0 = (1.0f - used) * 0.5f;
        u1 = u0 + used;
      } else {
        const float used = w / spriteAspect / h;
        v0 = (1.0f - used) * 0.5f;
        v1 = v0 + used;
      }
      const Vector2 fitted[4] = {
          ImageMapToQuad(frame.corners, Vector2(u0, v0)), ImageMapToQuad(frame.corners, Vector2(u0, v1)),
          ImageMapToQuad(frame.corners, Vector2(u1, v1)), ImageMapToQuad(frame.corners, Vector2(u1, v0))};
      for (int i = 0; i < 4; ++i) {
        c[i] = fitted[i];
      }
    }
  }
  const bool sliced = (m_type == ImageType::Sliced || m_type == ImageType::Tiled) && sprite &&
                      sprite->GetBorder().SqrMagnitude() > 0.0f;
  if (!sliced) {
    list.AddQuad(texture, c, kUnit, color);
    return;
  }
  // Nine patches: the border's pixel sizes (times the canvas scale) along each side, as unit
  // fractions of the rectangle, clamped so opposite borders never cross.
  const Vector4 border = sprite->GetBorder();
  // The floor keeps the divisions below finite when the rectangle has collapsed to nothing.
  const float w = std::max(1e-3f, (c[3] - c[0]).Magnitude());
  const float h = std::max(1e-3f, (c[1] - c[0]).Magnitude());
  float xs[4] = {0.0f, border.x * frame.pixelScale / w, 1.0f - border.z * frame.pixelScale / w, 1.0f};
  float ys[4] = {0.0f, border.y * frame.pixelScale / h, 1.0f - border.w * frame.pixelScale / h, 1.0f};
  // Borders too wide for the rectangle meet halfway: edges at 0.7 and 0.4 both become 0.55.
  if (xs[1] > xs[2]) {
    xs[1] = xs[2] = (xs[1] + xs[2]) * 0.5f;
  }
  if (ys[1] > ys[2]) {
    ys[1] = ys[2] = (ys[1] + ys[2]) * 0.5f;
  }
  const float sw = static_cast<float>(sprite->Width());
  const float sh = static_cast<float>(sprite->Height());
  // Texture fractions leave out the canvas scale, so scaling changes the size of a border on
  // screen but not the part of the sprite it shows.
  const float us[4] = {0.0f, border.x / sw, 1.0f - border.z / sw, 1.0f};
  const float vs[4] = {0.0f, border.y / sh, 1.0f - border.w / sh, 1.0f};
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      const Vector2 q[4] = {
          ImageMapToQuad(c, Vector2(xs[ix], ys[iy])), ImageMapToQuad(c, Vector2(xs[ix], ys[iy + 1])),
          ImageMapToQuad(c, Vector2(xs[ix + 1], ys[iy + 1])), ImageMapToQuad(c, Vector2(xs[ix + 1], ys[iy]))};
      const Vector2 uv[4] = {Vector2(us[ix], vs[iy]), Vector2(us[ix], vs[iy + 1]),
                             Vector2(us[ix + 1], vs[iy + 1]), Vector2(us[ix + 1], vs[iy])};
      list.AddQuad(texture, q, uv, color);
    }
  }
}

}  // namespace engine
