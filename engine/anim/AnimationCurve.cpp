/*
 * Evaluates a value over time as cubic Hermite segments between keys, and reads and writes the
 * keys as JSON. The constructor and AddKey keep the keys sorted by time, which the binary search
 * in Evaluate depends on. A linear key ignores its stored tangents: OutSlope and InSlope take the
 * slope to the neighbouring key instead.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  // Stable, so keys at the same time keep their given order. Two such keys make a step: the curve
  // approaches the first one's value and continues from the last one's.
  std::stable_sort(m_keys.begin(), m_keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0, 0, true}, Keyframe{t1, v1, 0, 0, true}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Zero tangents at both ends give a smooth start and stop: a quarter of the way in time, the
  // value has covered 0.15625 of the distance.
  return AnimationCurve({Keyframe{t0, v0, 0, 0, false}, Keyframe{t1, v1, 0, 0, false}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // Inserts after keys of equal time, the same order the constructor gives.
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  m_keys.insert(it, key);
}

float AnimationCurve::OutSlope(size_t i) const {
  const Keyframe& k = m_keys[i];
  if (!k.linear) {
    return k.outTangent;
  }
  // The last key has no next one to slope towards.
  if (i + 1 >= m_keys.size()) {
    return 0.0f;
  }
  float dt = m_keys[i + 1].time - k.time;
  // Keys at the same time would divide by zero, so their slope is 0.
  return dt > 0.0f ? (m_keys[i + 1].value - k.value) / dt : 0.0f;
}

float AnimationCurve::InSlope(size_t i) const {
  const Keyframe& k = m_keys[i];
  if (!k.linear) {
    return k.inTangent;
  }
  if (i == 0) {
    return 0.0f;
  }
  float dt = k.time - m_keys[i - 1].time;
  return dt > 0.0f ? (k.value - m_keys[i - 1].value) / dt : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) {
    return 0.0f;
  }
  // Holds the end values outside the keys. With both ends handled, the search below lands on
  // neither the first key nor the end, so i0 and i1 are valid.
  if (time <= m_keys.front().time) {
    return m_keys.front().value;
  }
  if (time >= m_keys.back().time) {
    return m_keys.back().value;
  }
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  size_t i1 = static_cast<size_t>(it - m_keys.begin());
  size_t i0 = i1 - 1;
  const Keyframe& a = m_keys[i0];
  const Keyframe& b = m_keys[i1];
  float dt = b.time - a.time;
  if (dt <= 0.0f) {
    return b.value;
  }
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  // Slopes are per unit of time, while s runs from 0 to 1, hence the factor dt. Linear keys (0, 0)
  // and (2, 10) have slope 5, so m0 and m1 are 10; at time 0.5, s is 0.25 and the sum is 1.5625 +
  // 1.40625 - 0.46875 = 2.5, on the straight line.
  float m0 = OutSlope(i0) * dt;
  float m1 = InSlope(i1) * dt;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * m1;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
  if (m_keys.size() != other.m_keys.size()) {
    return false;
  }
  for (size_t i = 0; i < m_keys.size(); ++i) {
    const Keyframe& a = m_keys[i];
    const Keyframe& b = other.m_keys[i];
    // Tangents count only for keys that are not linear, since evaluation ignores the others.
    if (a.time != b.time || a.value != b.value || a.linear != b.linear ||
        (!a.linear && (a.inTangent != b.inTangent || a.outTangent != b.outTangent))) {
      return false;
    }
  }
  return true;
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& value, const JsonValue& json, ReadContext& ctx) {
  const JsonValue* keys = json.IsObject() ? json.Find("keys") : nullptr;
  // The size check also rejects any member beside "keys".
  if (keys == nullptr || !keys->IsArray() || json.Size() != 1) {
    ctx.Error("expected {\"keys\": [[time, value], ...]}");
    return;
  }
  auto keysScope = ctx.Key("keys");
  std::vector<Keyframe> frames;
  bool ok = true;
  for (size_t i = 0; i < keys->Size(); ++i) {
    auto scope = ctx.Index(i);
    const JsonValue& item = keys->Items()[i];
    float f[4] = {0, 0, 0, 0};
    if (!item.IsArray() || (item.Size() != 2 && item.Size() != 4)) {
      ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
      ok = false;
      continue;
    }
    if (!codec::ReadFloats(item, ctx, item.Size(), f)) {
      ok = false;
      continue;
    }
    // Two numbers make a linear key, four one with its own tangents.
    frames.push_back(Keyframe{f[0], f[1], f[2], f[3], item.Size() == 2});
  }
  // One bad key leaves the caller's curve unchanged. An empty list is accepted and evaluates to 0.
  if (ok) {
    value = AnimationCurve(std::move(frames));
  }
}

JsonValue FieldCodec<AnimationCurve>::Write(const AnimationCurve& value, WriteContext&) {
  JsonValue keys = JsonValue::MakeArray();
  for (const Keyframe& k : value.Keys()) {
    JsonValue key = JsonValue::MakeArray();
    key.Push(JsonValue(k.time));
    key.Push(JsonValue(k.value));
    // Leaving the tangents out is what marks the key as linear when it is read back.
    if (!k.linear) {
      key.Push(JsonValue(k.inTangent));
      key.Push(JsonValue(k.outTangent));
    }
    keys.Push(std::move(key));
  }
  JsonValue out = JsonValue::MakeObject();
  out.Set("keys", std::move(keys));
  return out;
}

}  // namespace engine
