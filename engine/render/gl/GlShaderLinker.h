#pragma once

#include "engine/render/gl/GlFunctions.h"

#include <string>

namespace engine::gl {

/// Builds shader programs from sources in the GLSL ES 3.00 subset, with the desktop version
/// line put in front. Needs a current GL context.
class GlShaderLinker {
 public:
  GlShaderLinker() = delete;

  /// A compiled shader, or 0 with the reason in `error`.
  static GLuint Compile(GLenum kind, const char* body, std::string& error);
  /// A linked program of the two stages, or 0 with the reason in `error`.
  static GLuint Link(const char* vertex, const char* fragment, std::string& error);
};

}  // namespace engine::gl
