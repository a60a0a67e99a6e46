#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/content/LayerMask.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/TimeSpan.h"

namespace engine {
class Animator;
class BoxCollider;
class Canvas;
class GameObject;
class RectTransform;
class RenderTexture;
class Rigidbody;
class Texture2D;
class Transform;
}  // namespace engine

namespace helperkit {

/// Stateless helpers of the library: number and time text for the UI, small vector, angle and
/// rectangle maths, and searches of the scene by tag. Every function is static and may be
/// called at any time on the main thread (the scene searches) or any thread (the rest; the
/// random vector draws from the global random source, which is main-thread only).
///
/// The definitions are split by area: HelperFunctionsFormat.cpp (text),
/// HelperFunctionsGeometry.cpp (maths and geometry), HelperFunctionsScene.cpp (input and scene),
/// HelperFunctionsAnimator.cpp (animators), HelperFunctionsUi.cpp (UI and textures),
/// HelperFunctionsPhysics.cpp (physics).
class HelperFunctions {
 public:
  HelperFunctions() = delete;

  /// How FormatTime lays out a duration.
  enum class TimeFormat : int32_t { HoursMinutesSeconds = 0, MinutesSeconds = 1, Seconds = 2 };

  /// A short-number suffix: numbers of at least `key` are written in units of `key`.
  struct Abbrevation {
    int64_t key;
    std::string_view value;
  };
  /// The suffixes, largest first: T, B, M, K.
  static constexpr Abbrevation s_abbrevations[4] = {
      {1000000000000, "T"}, {1000000000, "B"}, {1000000, "M"}, {1000, "K"}};

  // ---- Formatting (English culture unless stated) ----

  /// The integer with "," group separators and no decimals: 12345 -> "12,345".
  static std::string FormatLongNumber(int64_t number);
  /// Short form with a suffix for amounts of 1000 and more: whole units of the largest fitting
  /// suffix, then "." and the tenth when it is not 0 (rounded half to even from the remainder,
  /// capped at 9): 1500 -> "1.5K", 1960 -> "1.9K", -1500 -> "-1.5K", 2500000 -> "2.5M".
  /// Smaller amounts are the plain number when `noExtraZeroes`, else with two decimals
  /// (999 -> "999.00"). Infinities and NaN are written as such.
  static std::string FormatIdleGameGold(double number, bool noExtraZeroes);
  /// Two decimals ("2.50"), or the whole number the two-decimal text shows when its decimals are
  /// "00" (3 -> "3", 2.999 -> "3").
  static std::string FormatDouble(double myNumber);
  /// The invariant culture's percent with no decimals: 0.25 -> "25 %".
  static std::string FormatFloatPercentage(float percentage);
  /// `timeMS` milliseconds as "HH:MM:SS", "MM:SS" or "SS" (each part two digits at least, from
  /// the duration's components, so days are dropped and minutes stay below 60). An unknown
  /// format gives "".
  static std::string FormatTime(int64_t timeMS, TimeFormat format);
  /// "DD:HH:MM:SS" of the span's days, hours, minutes and seconds components.
  static std::string FormatTimeSpanDDHHMMSS(engine::TimeSpan timeSpan);
  /// "HH:MM:SS" of the hours, minutes and seconds components.
  static std::string FormatTimeSpanHHMMSS(engine::TimeSpan timeSpan);
  /// "MM:SS" of the minutes and seconds components.
  static std::string FormatTimeSpanMMSS(engine::TimeSpan timeSpan);
  /// "SS" of the seconds component.
  static std::string FormatTimeSpanSS(engine::TimeSpan timeSpan);
  /// The shortest of the four above that shows the span's largest positive component (days,
  /// then hours, then minutes); seconds only otherwise. 61 s -> "01:01", 59 s -> "59".
  static std::string FormatTimeSpanAuto(engine::TimeSpan timeSpan);
  /// `input` (UTF-8) without any white space: ASCII tab, line feed, vertical tab, form feed,
  /// carriage return and space, U+0085 and the Unicode space and separator characters.
  static std::string RemoveWhiteSpace(std::string_view input);

  // ---- Maths and geometry ----

  /// t * b + (1 - t) * a, `t` not clamped.
  static double LerpDouble(double a, double b, float t);
  /// `value` mapped from [from1, to1] onto [from2, to2], not clamped.
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// `min` when val < min, `max` when val > max, else `val`.
  template <typename T>
  static T Clamp(T val, T min, T max) {
    if (val < min) {
      return min;
    }
    if (val > max) {
      return max;
    }
    return val;
  }
  /// |a - b| < epsilon.
  static bool CompareFloat(float a, float b, float epsilon);
  /// Squared distance of a and b < epsilon squared.
  static bool CompareVector2(engine::Vector2 a, engine::Vector2 b, float epsilon);
  static bool CompareVector3(engine::Vector3 a, engine::Vector3 b, float epsilon);
  /// Every channel differs by less than `epsilon` (alpha skipped when `ignoreAlpha`).
  static bool CompareColors(engine::Color a, engine::Color b, bool ignoreAlpha, float epsilon);
  /// Makes `v` unit length, only when its squared length exceeds epsilon squared; otherwise
  /// leaves it as it is.
  static void NormalizeSafe(engine::Vector3& v, float epsilon);
  static void NormalizeSafe(engine::Vector2& v, float epsilon);
  /// (v.x, v.z).
  static engine::Vector2 ToXZ2D(engine::Vector3 v) { return {v.x, v.z}; }
  /// (v.x, 0, v.y).
  static engine::Vector3 ToXZ3D(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
  /// (v.x, v.y, 0).
  static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
  /// (1, 0) turned by `angleDeg` degrees counter-clockwise: (cos, sin).
  static engine::Vector2 GetVector2ByAngle(float angleDeg);
  /// The direction of `vec` in degrees, atan2(y, x) * 57.29578, in [-180, 180].
  static float GetAngleByVector2(engine::Vector2 vec);
  /// Limits an angle in degrees to [from, to] across 0: a negative angle first gets 360 added;
  /// then above 180 the result is max(angle, from + 360), else min(angle, to).
  static float ClampAngle(float angle, float from, float to);
  /// `point` turned by `rotation` about `pivot`.
  static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                engine::Quaternion rotation);
  /// Each component rounded to the nearest whole number, halves to even.
  static engine::Vector3 SnapPositionToGrid(engine::Vector3 pos);
  /// A vector at an angle uniform in [minAngle, maxAngle] degrees with a length uniform in
  /// [radiusMin, radiusMax] (both ranges with their ends), from the global random source
  /// (angle drawn first). Main thread only.
  static engine::Vector2 GetRandomVector(float radiusMin, float radiusMax, float minAngle, float maxAngle);
  /// Whether segment p1-p2 meets segment p3-p4, end points included. Parallel (and degenerate)
  /// segments never meet.
  static bool CheckLineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                           engine::Vector2 p4);
  /// Whether segment A-B crosses or touches the outline of the circle: a segment wholly inside
  /// the circle gives false. A segment of zero length meets it only when it lies on the outline.
  static bool CheckLineCircleIntersection(engine::Vector2 linePointA, engine::Vector2 linePointB,
                                          engine::Vector2 circlePos, float circleRadius);
  /// The matrix that moves a point along direction `v` until it lies on the horizontal plane at
  /// height `y`. `v.y` must not be 0 (a horizontal direction never reaches the plane; the
  /// matrix then holds infinities).
  static engine::Matrix4x4 CreateMatrixToMovePointOntoXZPlane(engine::Vector3 v, float y);
  /// Whether the rectangles overlap or touch.
  static bool Contains(const engine::Rect& one, const engine::Rect& two);
  /// Writes the 8 corners of `bounds` into `positions`: (min, min, min), (min, min, max),
  /// (min, max, min), (min, max, max), (max, min, min), (max, min, max), (max, max, min),
  /// (max, max, max).
  static void GetCornersInWorldSpace(const engine::Bounds& bounds, std::span<engine::Vector3, 8> positions);
  /// Whether every corner lies inside `bounds` (surface included); true for no corners.
  static bool IsObjectFullyInBounds(const engine::Bounds& bounds, std::span<const engine::Vector3> corners);

  // ---- Input and scene (main thread only) ----

  /// Pointer movement since the last call of one drag gesture. Not held: clears
  /// `lastMousePos` and gives (0, 0). Held: `mousePos - lastMousePos` when that has a value,
  /// else (0, 0); then remembers `mousePos`. Keep one `lastMousePos` per gesture.
  static engine::Vector2 GetMouseDelta(engine::Vector2 mousePos, bool isHoldingMouse,
                                       std::optional<engine::Vector2>& lastMousePos);
  /// Sets the active switch of `object` and then, recursively, of each of its descendants.
  /// Hooks run by the changes may add or destroy children; the walk goes over the children each
  /// object had when its turn came and skips those already gone.
  static void SetActiveRecursivelyExt(engine::GameObject& object, bool state);
  /// Depth-first, pre-order walk over the descendants of `parent` (not `parent` itself):
  /// appends to `list` each object whose tag equals `tag` and that is active in the hierarchy
  /// (any, when `findDisabled`). The pointers are for immediate use; keep Refs across frames.
  static void FindChildrenByTag(std::vector<engine::GameObject*>& list, const engine::Transform& parent,
                                std::string_view tag, bool findDisabled);
  /// The first match of that walk below `root`, or null.
  static engine::GameObject* FindObjectWithTagWithinChildren(const engine::GameObject& root,
                                                             std::string_view tag, bool findDisabled);
  /// Every match of that walk below `root`, in walk order.
  static std::vector<engine::GameObject*> FindObjectsWithTagWithinChildren(const engine::GameObject& root,
                                                                           std::string_view tag,
                                                                           bool findDisabled);

  // ---- Animators (main thread only; HelperFunctionsAnimator.cpp) ----

  /// Whether the animator's layer `layer` is busy: false when it rests in the state called
  /// `idleStateName` outside any transition, or plays an empty state (no name hash, no path
  /// hash and zero length: no controller); true otherwise.
  static bool IsAnimatorPlaying(const engine::Animator& animator, std::string_view idleStateName, int layer);
  /// Whether the current state of layer `layer` has reached the end of its clip: normalised
  /// time at least 0.999, outside any transition.
  static bool IsAnimatorAtClipEnd(const engine::Animator& animator, int layer);

  // ---- UI and textures (main thread only; HelperFunctionsUi.cpp) ----

  /// The element's screen rectangle with y measured from the top of the screen: width and height
  /// are its rectangle's size times its world scale; x = its world x - width * pivot x;
  /// y = (screen height - its world y) - height * (1 - pivot y).
  static engine::Rect GetRect(const engine::RectTransform& rectTransform);
  /// Touch `touchID`'s position for `canvas`: the screen position (x, y, 0) for an overlay
  /// canvas; for a camera canvas the point of the canvas rectangle under the touch, in world
  /// space; (0, 0, 0) for other canvases (or a camera canvas without a camera).
  static engine::Vector3 TouchPosition(const engine::Canvas& canvas, int touchID);
  /// Whether a screen position lies inside the rectangle (as seen without a camera).
  static bool IsScreenPositionInRectangleBounds(engine::Vector2 screenPos,
                                                const engine::RectTransform& rectTransform);
  /// A world position as the main camera shows it, carried onto the canvas: projected to the
  /// screen, turned into a local point of the canvas rectangle (with the canvas's camera), and
  /// back into world space on the canvas; its x and y. When that fails (no main camera, or the
  /// point misses the canvas) the error "failed to convert worldPosition to canvas space.
  /// worldPosition: " and the position is logged and (0, 0) is used as the local point.
  static engine::Vector2 WorldToCanvasSpace(engine::Vector3 worldPosition, const engine::Canvas& canvas);
  /// The transform of the first root object of the active scene that has a canvas, or null.
  static engine::Transform* FindCanvasTransform();
  /// A new RGBA picture of the render texture's size filled with its pixels. The render texture
  /// is the active target during the read; the previous active target is restored.
  static std::shared_ptr<engine::Texture2D> ToTexture2D(
      const std::shared_ptr<engine::RenderTexture>& renderTexture);
  /// The pixels of ToTexture2D as bytes: red, green, blue, alpha per pixel, bottom row first.
  static std::vector<uint8_t> GetBytesFromRenderTexture(
      const std::shared_ptr<engine::RenderTexture>& renderTexture);
  /// A new `width` x `height` picture whose pixels come from `bytes` (four per pixel, as above).
  /// Bytes that do not make a whole pixel are ignored; pixels beyond the bytes stay transparent
  /// black, and bytes beyond the pixels are ignored. Sizes below 1 count as 1.
  static std::shared_ptr<engine::Texture2D> CreateTextureFromBytes(std::span<const uint8_t> bytes, int width,
                                                                   int height);

  // ---- Physics (main thread only; HelperFunctionsPhysics.cpp) ----
  //
  // The sorted casts run the query into the shared buffer `s_hits`, so a query reports at most
  // kMaxHits hits (the nearest ones), then clear `results`, fill it with those hits sorted by
  // distance, nearest first, and return their number. Equal distances keep the query's order
  // (collider creation order). Triggers count as the global switch says.

  /// Most hits a sorted cast reports.
  static constexpr int kMaxHits = 200;

  /// A ray from `originPos` along `direction` up to `maxDistance` against `layerMask`.
  /// `debugColor` has no effect.
  static int RaycastAllSorted(engine::Vector3 originPos, engine::Vector3 direction, float maxDistance,
                              std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask,
                              engine::Color debugColor = engine::Color::White());
  /// A capsule with end centres `p0` and `p1` and radius `radius`, swept from its place along
  /// p1 - p0 over |p1 - p0|.
  static int CapsuleCastAllSorted(engine::Vector3 p0, engine::Vector3 p1, float radius,
                                  std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask);
  /// A box at `center` with `halfExtents`, turned by `orientation`, swept along `direction` up to
  /// `maxDistance`.
  static int BoxCastAllSorted(engine::Vector3 center, engine::Vector3 halfExtents,
                              engine::Quaternion orientation, engine::Vector3 direction, float maxDistance,
                              std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask);
  /// Sorts hits by distance, nearest first; equal distances keep their order.
  static void SortHitsByDistance(std::vector<engine::RaycastHit>& results);
  /// Stops the body (velocity and angular velocity 0, ignored by kinematic bodies), turns it to
  /// `startRotation` and goes back to the centre of mass and inertia its colliders give.
  static void ResetRigidbody(engine::Rigidbody& rigidbody, engine::Quaternion startRotation);
  /// A point drawn uniformly inside the collider's world bounds (each axis from the global
  /// random source, x then y then z).
  static engine::Vector3 GetRandomPositionInRegion(const engine::BoxCollider& collider);

 private:
  /// Filled by FillSorted from the shared buffer.
  static int FillSorted(int count, std::vector<engine::RaycastHit>& results);

  static std::array<engine::RaycastHit, kMaxHits> s_hits;
};

PF_ENUM(HelperFunctions::TimeFormat, HoursMinutesSeconds, MinutesSeconds, Seconds)

}  // namespace helperkit
