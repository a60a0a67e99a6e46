/*
 * Keeps a value clamped to a maximum and draws it as a bar or a row of hearts. In heart mode the
 * setters build the hearts and write their foreground fills at once, and Update only moves the
 * damage sweeps towards those fills. In bar mode the setters just store numbers, and Update writes
 * the foreground, the damage strip and the text. Update draws only while the space converter has a
 * target, so Create has to run first.
 */
#include "helper_kit/ui/StatusBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "helper_kit/ui/StatusBarHeart.h"
#include "helper_kit/ui/UISpaceConverter.h"

namespace helperkit {

PF_DEFINE_COMPONENT(StatusBar) {
  type.Field("m_heartPrefab", &StatusBar::m_heartPrefab);
  type.Field("m_displayHearts", &StatusBar::m_displayHearts);
  type.Field("m_numHealthPointsPerHeart", &StatusBar::m_numHealthPointsPerHeart);
  type.Field("m_damageBarLerpSpeed", &StatusBar::m_damageBarLerpSpeed);
  type.Field("m_imageForegroundBar", &StatusBar::m_imageForegroundBar);
  type.Field("m_imageBackgroundBar", &StatusBar::m_imageBackgroundBar);
  type.Field("m_imageDamageBar", &StatusBar::m_imageDamageBar);
  type.Field("m_textValue", &StatusBar::m_textValue);
  type.Field("m_layoutHearts", &StatusBar::m_layoutHearts);
}

namespace {

void StatusBarShow(engine::Component* component, bool shown) {
  if (component != nullptr) {
    component->GetGameObject().SetActive(shown);
  }
}

}  // namespace

void StatusBar::SizeImage(engine::Image* image, engine::Vector2 size) {
  if (image == nullptr) {
    return;
  }
  // An object whose transform is not a RectTransform has no size delta and is left as it is.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&image->GetGameObject().GetTransform())) {
    rect->SetSizeDelta(size);
  }
}

void StatusBar::Create(engine::Canvas* canvas, engine::Transform* target, engine::Vector2 offset,
                       engine::Vector2 size, engine::Color color, float value, float maxValue) {
  m_spaceConverter = GetComponent<UISpaceConverter>();
  if (UISpaceConverter* converter = m_spaceConverter.Get()) {
    converter->m_target = target;
    converter->m_offsetToTarget = offset;
    converter->m_canvas = canvas;
  }
  if (engine::Image* foreground = m_imageForegroundBar.Get()) {
    foreground->SetColor(color);
  }
  SizeImage(m_imageForegroundBar.Get(), size);
  SizeImage(m_imageBackgroundBar.Get(), size);
  if (m_displayHearts) {
    StatusBarShow(m_imageForegroundBar.Get(), false);
    StatusBarShow(m_imageBackgroundBar.Get(), false);
    // The hearts trail their own damage; a bar's damage strip would show behind them.
    StatusBarShow(m_imageDamageBar.Get(), false);
  } else if (engine::Image* damage = m_imageDamageBar.Get()) {
    SizeImage(damage, size);
    // The strip starts full, so a bar created at 4 of 10 first sweeps down from 1 to 0.4.
    damage->SetFillAmount(1.0f);
  }
  // The maximum goes first because SetValue clamps to it: with the maximum still at 0, any value
  // would be stored as 0.
  SetMaxValue(maxValue);
  SetValue(value);
}

void StatusBar::SetValue(float value) {
  // NaN would pass through a clamp: it reads as empty.
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, std::max(m_maxValue, 0.0f));
  // The comparison needs the old m_value, so the new one is stored only afterwards.
  if (m_displayHearts && clamped != m_value) {
    UpdateHeartsFillRate(clamped);
  }
  m_value = clamped;
}

void StatusBar::SetMaxValue(float maxValue) {
  m_maxValue = std::isnan(maxValue) ? 0.0f : maxValue;
  if (m_displayHearts) {
    // A maximum of 7 at 2 points per heart gives floor(3.5) = 3 hearts. Testing perHeart first
    // also keeps the division away from 0.
    const int perHeart = m_numHealthPointsPerHeart;
    const float hearts =
        perHeart > 0 && m_maxValue > 0.0f ? std::floor(m_maxValue / static_cast<float>(perHeart)) : 0.0f;
    // Hearts are objects: a maximum no screen could hold is refused rather than allocated.
    UpdateNumHearts(static_cast<int>(std::min(hearts, 1000.0f)));
  }
  // m_value still holds the old, too large number here, so SetValue sees a change and refills the
  // hearts.
  if (m_value > std::max(m_maxValue, 0.0f)) {
    SetValue(m_value);
  }
}

float StatusBar::FillAmount() const {
  return m_maxValue > 0.0f ? std::clamp(m_value / m_maxValue, 0.0f, 1.0f) : 0.0f;
}

float StatusBar::DamageBarFillAmount() const {
  if (const engine::Image* damage = m_imageDamageBar.Get()) {
    return damage->GetFillAmount();
  }
  const engine::Image* foreground = m_imageForegroundBar.Get();
  return foreground != nullptr ? foreground->GetFillAmount() : 0.0f;
}

engine::Vector2 StatusBar::OffsetToTarget() const {
  const UISpaceConverter* converter = m_spaceConverter.Get();
  return converter != nullptr ? converter->m_offsetToTarget : engine::Vector2();
}

void StatusBar::SetOffsetToTarget(engine::Vector2 offset) {
  if (UISpaceConverter* converter = m_spaceConverter.Get()) {
    converter->m_offsetToTarget = offset;
  }
}

void StatusBar::UpdateNumHearts(int numHearts) {
  numHearts = std::max(numHearts, 0);
  engine::RectTransform* layout = m_layoutHearts.Get();
  // Without a prefab or a layout no heart is added, and the list stays shorter than asked.
  while (static_cast<int>(m_hearts.size()) < numHearts && m_heartPrefab != nullptr && layout != nullptr) {
    engine::GameObject* object = engine::Instantiate(*m_heartPrefab, layout);
    StatusBarHeart* heart = object != nullptr ? object->GetComponent<StatusBarHeart>() : nullptr;
    if (heart == nullptr) {
      break;
    }
    m_hearts.emplace_back(heart);
  }
  while (static_cast<int>(m_hearts.size()) > numHearts) {
    if (StatusBarHeart* heart = m_hearts.back().Get()) {
      engine::Destroy(&heart->GetGameObject());
    }
    // Popped even when the heart's object is already gone; otherwise the loop would not end.
    m_hearts.pop_back();
  }
  // Hearts just added have no fill from the current value yet.
  UpdateHeartsFillRate(m_value);
}

// With 2 points per heart and a value of 3, heart 0 (0 to 2) is full, heart 1 (2 to 4) gets 1 - (4
// - 3) / 2 = 0.5 and heart 2 (4 to 6) is empty.
void StatusBar::UpdateHeartsFillRate(float value) {
  const auto p = static_cast<float>(m_numHealthPointsPerHeart);
  for (size_t i = 0; i < m_hearts.size(); ++i) {
    StatusBarHeart* heart = m_hearts[i].Get();
    engine::Image* foreground = heart != nullptr ? heart->m_foregroundImage.Get() : nullptr;
    if (foreground == nullptr) {
      continue;
    }
    const float a = static_cast<float>(i) * p;
    const float b = a + p;
    float fill = 1.0f - (b - value) / p;
    if (b < value) {
      fill = 1.0f;
    } else if (value <= a) {
      fill = 0.0f;
    }
    foreground->SetFillAmount(fill);
  }
}

std::string StatusBar::FormatValue(float value) {
  char text[32];
  // The tolerance hides float rounding: 2.99999 is written as 3, while 2.5 keeps its decimal.
  if (std::fabs(value - std::round(value)) < 1e-4f) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  } else {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  }
  return text;
}

void StatusBar::Update() {
  UIElement::Update();
  const UISpaceConverter* converter = m_spaceConverter.Get();
  if (converter == nullptr || converter->m_target.Get() == nullptr) {
    return;
  }
  // Capped at 1 so that a long frame lands on the target instead of overshooting: at speed 5, a
  // frame of 0.02 s moves 0.1 of the gap, and one of 0.3 s would give 1.5.
  const float step = std::min(1.0f, m_damageBarLerpSpeed * engine::Time::UnscaledDeltaTime());
  if (!m_displayHearts) {
    const float fill = FillAmount();
    if (engine::Image* foreground = m_imageForegroundBar.Get()) {
      foreground->SetEnabled(true);
      foreground->SetFillAmount(fill);
    }
    if (engine::Image* damage = m_imageDamageBar.Get()) {
      const float current = damage->GetFillAmount();
      // Closes a share of the remaining gap, so the strip slows as it nears the fill: from 1
      // towards 0.5 with a step of 0.1 it goes to 0.95, then 0.905.
      damage->SetFillAmount(current + (fill - current) * step);
    }
    if (engine::Text* text = m_textValue.Get()) {
      text->SetText(FormatValue(m_value));
    }
    return;
  }
  for (const engine::Ref<StatusBarHeart>& ref : m_hearts) {
    StatusBarHeart* heart = ref.Get();
    const engine::Image* foreground = heart != nullptr ? heart->m_foregroundImage.Get() : nullptr;
    if (foreground == nullptr) {
      continue;
    }
    const float fill = foreground->GetFillAmount();
    // A heart's progress begins at 1, so a heart created empty also sweeps down from full.
    const float progress = heart->DamageProgress();
    engine::Image* damage = heart->m_damageImage.Get();
    // The sweep approaches the fill without quite meeting it, so a gap of 0.01 or less counts as
    // finished and the damage image is hidden.
    if (std::fabs(progress - fill) > 0.01f) {
      StatusBarShow(damage, true);
      heart->SetDamageProgress(progress + (fill - progress) * step, fill);
    } else {
      StatusBarShow(damage, false);
    }
  }
}

}  // namespace helperkit
