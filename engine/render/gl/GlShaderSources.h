#pragma once

namespace engine::gl {

/// Shader sources of the OpenGL backend, written in the GLSL ES 3.00 subset; the backend puts the
/// version line of the running context in front ("#version 330 core" on the desktop).
struct GlShaderSources {
  /// The fog uniforms and `fogVisibility`, and the shadow uniforms and `sunVisibility`: both put in
  /// front of kMeshFragment and kSkyFragment, which fog and shadow alike.
  static const char* const kFog;
  static const char* const kShadow;
  static const char* const kMeshVertex;
  static const char* const kMeshFragment;
  static const char* const kShadowVertex;
  static const char* const kShadowFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kDynamicVertex;
  static const char* const kDynamicFragment;
  /// UI triangles (also the debug overlay's): position, uv and byte colour per vertex.
  static const char* const kUiVertex;
  static const char* const kUiFragment;
};

}  // namespace engine::gl
