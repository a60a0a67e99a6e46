#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pftest {

/// A screen-overlay canvas over the whole screen (scale 1), so its children's pixel rectangles
/// are screen pixels.
inline engine::RectTransform* MakeUiCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  engine::GameObject* object = engine::GameObject::Create(name, engine::RectTransform::StaticType());
  engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->UpdateLayout();
  return static_cast<engine::RectTransform*>(&object->GetTransform());
}

/// A rectangle whose lower-left corner sits `position` from its parent's lower-left corner,
/// `size` big (anchors and pivot at the lower-left), optionally with a white image.
inline engine::RectTransform* MakeUiRect(const std::string& name, engine::RectTransform* parent,
                                         engine::Vector2 position, engine::Vector2 size,
                                         bool withImage = true) {
  engine::GameObject* object = engine::GameObject::Create(name, engine::RectTransform::StaticType(), parent);
  auto* rect = static_cast<engine::RectTransform*>(&object->GetTransform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  if (withImage) {
    object->AddComponent<engine::Image>();
  }
  return rect;
}

/// Replaces the engine's input with a script (docs/input-script.md) whose frame numbers count
/// from now: "f1" is the next frame. A bad line fails the test.
inline void UsePointerScript(engine::Engine& engine, std::string_view script) {
  const int64_t offset = engine.Time().frameCount;
  std::string shifted;
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) {
      end = script.size();
    }
    std::string line(script.substr(start, end - start));
    if (line.size() > 1 && line[0] == 'f' && std::isdigit(static_cast<unsigned char>(line[1])) != 0) {
      size_t digits = 1;
      while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) != 0) {
        ++digits;
      }
      line = "f" + std::to_string(std::stoll(line.substr(1, digits - 1)) + offset) + line.substr(digits);
    }
    shifted += line + "\n";
    start = end + 1;
  }
  std::vector<std::string> errors;
  auto input = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Parse(shifted, "test", errors));
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  engine.SetInputBackend(std::move(input));
}

}  // namespace pftest
