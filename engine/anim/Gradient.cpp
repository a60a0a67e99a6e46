#include "engine/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient()
    : m_colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, m_alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  std::stable_sort(colorKeys.begin(), colorKeys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
  m_colorKeys = std::move(colorKeys);
  m_alphaKeys = std::move(alphaKeys);
}

namespace {
template <typename Key, typename Get>
auto GradientBlend(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
  if (keys.empty()) {
    return get(Key{});
  }
  if (t <= keys.front().time) {
    return get(keys.front());
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
  Color c = GradientBlend(m_colorKeys, t, [](const ColorKey& k) { return k.color; });
  c.a = GradientBlend(m_alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
  return c;
}

void FieldCodec<Gradient>::Read(Gradient& value, const JsonValue& json, ReadContext& ctx) {
  if (!json.IsObject()) {
    codec::ExpectedError(ctx, "a gradient object", json);
    return;
  }
  std::vector<Gradient::ColorKey> colors;
  std::vector<Gradient::AlphaKey> alphas;
  if (const JsonValue* keys = json.Find("colorKeys")) {
    if (keys->IsArray()) {
      for (const JsonValue& k : keys->Items()) {
        float f[4];
        if (codec::ReadFloats(k, ctx, 4, f)) {
          colors.push_back({Color(f[0], f[1], f[2], 1.0f), f[3]});
        }
      }
    }
  }
  if (const JsonValue* keys = json.Find("alphaKeys")) {
    if (keys->IsArray()) {
      for (const JsonValue& k : keys->Items()) {
        float f[2];
        if (codec::ReadFloats(k, ctx, 2, f)) {
          alphas.push_back({f[0], f[1]});
        }
      }
    }
  }
  if (colors.empty()) {
    colors = value.ColorKeys();
  }
  if (alphas.empty()) {
    alphas = value.AlphaKeys();
  }
  value.SetKeys(std::move(colors), std::move(alphas));
}

JsonValue FieldCodec<Gradient>::Write(const Gradient&, WriteContext&) {
  return JsonValue();
}

}  // namespace engine
