#pragma once

#include "engine/content/JsonValue.h"

namespace engine {

class GameObject;
class Template;

/// Writes an object tree back as template JSON: the same format the loader reads, with nested
/// instances expanded, every field written out, and references as paths from the tree's root.
class TemplateWriter {
 public:
  /// The JSON of `root` and its subtree. References to objects outside the tree become null.
  static JsonValue Write(const GameObject& root);
  static JsonValue Write(const Template& templ);
};

}  // namespace engine
