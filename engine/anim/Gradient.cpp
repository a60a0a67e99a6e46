/*
 * Evaluates, compares, reads and writes colour gradients. Colour and alpha live in two separate
 * key lists, which share one mode and one sampling routine; Evaluate joins the two results.
 * Sampling needs keys sorted by time, and SetKeys is where that order is made, so the constructors
 * and the content reader all go through it.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The value of keys (time, value) at `t`, blended or held, by `mode`.
template <typename Key, typename Value, typename Get>
Value GradientSample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
  // This check must come first, as the end tests below read the front and back keys.
  if (keys.empty()) {
    return fallback;
  }
  if (t <= keys.front().time) {
    return get(keys.front());
  }
  if (t >= keys.back().time) {
    return get(keys.back());
  }
  // Finds the first key at or after t. With alpha keys 0 at time 0.2 and 1 at time 0.6, t = 0.3
  // gives u = 0.1 / 0.4 = 0.25 and so alpha 0.25 in Blend mode; Fixed returns 1, the value of the
  // key ahead. Two keys at the same time make a hard step: the earlier one applies at exactly that
  // time, the later one just after it.
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (t <= b.time) {
      const Key& a = keys[i - 1];
      if (mode == GradientMode::Fixed) {
        return get(b);
      }
      const float span = b.time - a.time;
      const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
      return get(a) + (get(b) - get(a)) * u;
    }
  }
  return get(keys.back());
}

}  // namespace

// Two equal keys per list give a constant white, opaque result.
Gradient::Gradient()
    : Gradient({GradientColorKey{Color::White(), 0.0f}, GradientColorKey{Color::White(), 1.0f}},
               {GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : m_mode(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

// Clamping comes before sorting, so keys pushed to the same end, such as times 1.5 and 1.2, both
// become 1 and keep the order they were given in.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (GradientColorKey& k : colorKeys) {
    k.time = Mathf::Clamp01(k.time);
  }
  for (GradientAlphaKey& k : alphaKeys) {
    k.time = Mathf::Clamp01(k.time);
  }
  // The sort must be stable: the order of keys with equal times decides which value applies on
  // each side of a step.
  std::stable_sort(colorKeys.begin(), colorKeys.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
  m_colorKeys = std::move(colorKeys);
  m_alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  // The alpha of a colour key is replaced by 1 here and then by the sampled alpha, so it never
  // shows in the result.
  Color rgb = GradientSample(m_colorKeys, t, m_mode, Color::White(), [](const GradientColorKey& k) {
    return Color(k.color.r, k.color.g, k.color.b, 1.0f);
  });
  const float alpha =
      GradientSample(m_alphaKeys, t, m_mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  rgb.a = alpha;
  return rgb;
}

bool Gradient::operator==(const Gradient& other) const {
  if (m_mode != other.m_mode || m_colorKeys.size() != other.m_colorKeys.size() ||
      m_alphaKeys.size() != other.m_alphaKeys.size()) {
    return false;
  }
  for (size_t i = 0; i < m_colorKeys.size(); ++i) {
    const GradientColorKey& a = m_colorKeys[i];
    const GradientColorKey& b = other.m_colorKeys[i];
    // The alpha of the key colour is left out, as Evaluate does not use it either. Times and
    // values are compared exactly, without a tolerance.
    if (a.time != b.time || a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b) {
      return false;
    }
  }
  for (size_t i = 0; i < m_alphaKeys.size(); ++i) {
    if (m_alphaKeys[i].time != other.m_alphaKeys[i].time ||
        m_alphaKeys[i].alpha != other.m_alphaKeys[i].alpha) {
      return false;
    }
  }
  return true;
}

// Works on copies and assigns them only at the end, so a malformed key list or an unknown member
// leaves the gradient as it was.
void FieldCodec<Gradient>::Read(Gradient& value, const JsonValue& json, ReadContext& ctx) {
  if (!json.IsObject()) {
    codec::ExpectedError(ctx, "a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}", json);
    return;
  }
  bool ok = true;
  // Starting from the current keys and mode means that a member absent from the JSON keeps its
  // present value.
  std::vector<GradientColorKey> colorKeys = value.ColorKeys();
  std::vector<GradientAlphaKey> alphaKeys = value.AlphaKeys();
  GradientMode mode = value.GetMode();
  for (const auto& [key, item] : json.Members()) {
    auto scope = ctx.Key(key);
    if (key == "colorKeys" || key == "alphaKeys") {
      const bool colours = key == "colorKeys";
      if (!item.IsArray()) {
        codec::ExpectedError(ctx, "an array of keys", item);
        ok = false;
        continue;
      }
      // A list that is present replaces the old keys instead of adding to them; an empty array
      // therefore leaves no keys.
      if (colours) {
        colorKeys.clear();
      } else {
        alphaKeys.clear();
      }
      for (size_t i = 0; i < item.Size(); ++i) {
        auto index = ctx.Index(i);
        float f[4] = {0, 0, 0, 0};
        // A colour key takes four numbers with the time last, an alpha key two. After a bad key
        // the loop goes on, so the later ones are still read.
        if (!codec::ReadFloats(item.Items()[i], ctx, colours ? 4 : 2, f)) {
          ok = false;
          continue;
        }
        if (colours) {
          colorKeys.push_back(GradientColorKey{Color(f[0], f[1], f[2], 1.0f), f[3]});
        } else {
          alphaKeys.push_back(GradientAlphaKey{f[0], f[1]});
        }
      }
    } else if (key == "mode") {
      FieldCodec<GradientMode>::Read(mode, item, ctx);
    } else {
      ctx.Error("unknown gradient member \"" + key + "\"; expected colorKeys, alphaKeys or mode");
      ok = false;
    }
  }
  if (ok) {
    // The constructor clamps and sorts, so content may list its keys in any order.
    value = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
  }
}

JsonValue FieldCodec<Gradient>::Write(const Gradient& value, WriteContext& ctx) {
  JsonValue colorKeys = JsonValue::MakeArray();
  for (const GradientColorKey& k : value.ColorKeys()) {
    // Uses the same number order as Read, with the time last, so written keys can be read back.
    const float f[4] = {k.color.r, k.color.g, k.color.b, k.time};
    colorKeys.Push(codec::WriteFloats(f, 4));
  }
  JsonValue alphaKeys = JsonValue::MakeArray();
  for (const GradientAlphaKey& k : value.AlphaKeys()) {
    const float f[2] = {k.alpha, k.time};
    alphaKeys.Push(codec::WriteFloats(f, 2));
  }
  JsonValue out = JsonValue::MakeObject();
  out.Set("colorKeys", std::move(colorKeys));
  out.Set("alphaKeys", std::move(alphaKeys));
  out.Set("mode", FieldCodec<GradientMode>::Write(value.GetMode(), ctx));
  return out;
}

}  // namespace engine
