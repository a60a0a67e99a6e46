/*
 * GLSL text for the passes of the renderer: instanced meshes, the shadow maps, the sky, dynamic
 * geometry and UI triangles. In each pair the vertex stage hands its outputs to the fragment stage
 * by name, so a varying has to be renamed on both sides. kFog and kShadow have no main; they only
 * declare uniforms and functions that kMeshFragment and kSkyFragment call, and those two do not
 * compile without them in front. No string carries a version line, because GLSL wants that line
 * before everything else. Attribute locations and uniform names are the contract with the code
 * that feeds the shaders.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

// Instanced meshes: per-vertex position, normal and uv; per-instance model matrix and colour.
const char* const GlShaderSources::kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = mat3(model) * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// Fog, shared by the surfaces and the sky so that far surfaces and the distant ground meet.
const char* const GlShaderSources::kFog = R"(
precision highp float;
uniform int u_fogMode;         // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;      // density, start, end
// How much of what lies `d` metres away shows through the fog: 1 near, towards 0 far.
float fogVisibility(float d) {
  if (u_fogMode == 1) {
    return clamp((u_fogParams.z - d) / max(u_fogParams.z - u_fogParams.y, 0.0001), 0.0, 1.0);
  }
  if (u_fogMode == 2) {
    return exp(-u_fogParams.x * d);
  }
  float k = u_fogParams.x * d;
  return exp(-k * k);
}
)";

// The sun's shadows, shared by the surfaces and the distant ground under the sky.
const char* const GlShaderSources::kShadow = R"(
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow u_shadowMap0;  // the near part of the view
uniform sampler2DShadow u_shadowMap1;  // the rest, coarser
uniform int u_shadows;                 // 0 none, 1 hard, 2 soft
uniform float u_shadowStrength;
uniform int u_shadowCascades;          // shadow maps in use: 1, or 2 when the view reaches past the first
uniform mat4 u_lightViewProjection[2];
uniform float u_shadowTexel[2];        // one texel of each shadow map in map coordinates
uniform float u_shadowTexelWorld[2];   // the same in metres, across the sun's rays
uniform float u_shadowDepthScale[2];   // shadow-map depth per metre along the sun's rays
uniform vec2 u_shadowFade;             // metres from the camera where shadows start and end fading out

// Where `world` looks up shadow map `c`, its depth lowered by the bias. Each texel holds one depth
// for a patch of the surface as wide as the texel; a face tilted from the sun runs deeper across
// that patch and would shadow itself in stripes. The lookup moves off the face along its normal
// `n`, further the more the face turns from the sun (`sine`) and the wider the filter reaches, so
// the face's whole patch lies in front of what the map stored for it. Only a texel of depth stays
// as a constant bias, so shadows keep touching their casters.
vec3 shadowLookup(vec3 world, int c, vec3 n, float sine) {
  float reach = u_shadows == 2 ? 1.5 : 0.5;
  vec3 lookup = world + n * (u_shadowTexelWorld[c] * (0.5 + reach * sine));
  vec4 light = u_lightViewProjection[c] * vec4(lookup, 1.0);
  vec3 p = light.xyz / light.w * 0.5 + 0.5;
  p.z -= u_shadowDepthScale[c] * u_shadowTexelWorld[c];
  return p;
}

bool insideMap(vec3 p, float margin) {
  return p.x > margin && p.x < 1.0 - margin && p.y > margin && p.y < 1.0 - margin && p.z < 1.0;
}

float filteredShadow(sampler2DShadow map, vec3 p, float texel) {
  if (u_shadows == 1) {
    return texture(map, p);
  }
  // Four lookups half a texel off the middle, each comparing and blending the four texels around
  // it: together a 3 x 3 texel tent.
  float h = 0.5 * texel;
  return 0.25 * (texture(map, vec3(p.xy + vec2(-h, -h), p.z)) + texture(map, vec3(p.xy + vec2(h, -h), p.z)) +
                 texture(map, vec3(p.xy + vec2(-h, h), p.z)) + texture(map, vec3(p.xy + vec2(h, h), p.z)));
}

// How much sunlight reaches `world`, `distance` metres from the camera, on a face with normal `n`
// lit at `ndl` (the cosine to the way to the sun, > 0): 1 in full sun, 0 in shadow.
float sunVisibility(vec3 world, vec3 n, float ndl, float distance) {
  // Past the fade there is nothing to look up.
  if (u_shadows == 0 || distance >= u_shadowFade.y) {
    return 1.0;
  }
  float sine = sqrt(max(1.0 - ndl * ndl, 0.0));
  float lit = 1.0;
  vec3 p = shadowLookup(world, 0, n, sine);
  // The near map while the whole filter lies inside it.
  if (insideMap(p, 2.0 * u_shadowTexel[0])) {
    lit = filteredShadow(u_shadowMap0, p, u_shadowTexel[0]);
  } else if (u_shadowCascades > 1) {
    p = shadowLookup(world, 1, n, sine);
    if (insideMap(p, 0.0)) {
      lit = filteredShadow(u_shadowMap1, p, u_shadowTexel[1]);
    }
  }
  // The far map ends; shadows fade out before it does, so no edge shows.
  return mix(lit, 1.0, smoothstep(u_shadowFade.x, u_shadowFade.y, distance));
}
)";

const char* const GlShaderSources::kMeshFragment = R"(
precision highp float;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;            // 0 lit, 1 unlit, 2 transparent
uniform int u_receiveShadows;
uniform int u_hasSun;
uniform vec3 u_sunDirection;   // the way the light travels
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPosition;
out vec4 o_color;

vec3 applyFog(vec3 color) {
  if (u_fogMode == 0) {
    return color;
  }
  return mix(u_fogColor, color, fogVisibility(length(v_worldPos - u_cameraPosition)));
}

void main() {
  vec4 albedo = texture(u_texture, v_uv) * v_color;
  if (u_mode != 0) {
    o_color = vec4(applyFog(albedo.rgb), u_mode == 2 ? albedo.a : 1.0);
    return;
  }
  vec3 n = normalize(v_normal);
  vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
  vec3 direct = vec3(0.0);
  if (u_hasSun == 1) {
    float ndl = dot(n, -u_sunDirection);
    if (ndl > 0.0) {
      float lit = u_receiveShadows == 1 ? sunVisibility(v_worldPos, n, ndl, length(v_worldPos - u_cameraPosition)) : 1.0;
      direct = u_sunColor * ndl * mix(1.0, lit, u_shadowStrength);
    }
  }
  o_color = vec4(applyFog(albedo.rgb * (ambient + direct)), 1.0);
}
)";

// Draws casters from the sun's side. Position and model columns keep the locations they have in
// kMeshVertex (0 and 3 to 6), so one vertex and instance layout can serve both; change them
// together. The model matrix must be built the same way too, or shadows would come away from their
// casters. Here u_lightViewProjection is a single matrix, while kShadow declares an array of two
// under that name: a draw fills one map, and its matrix has to equal the array entry for that map,
// or lookups compare depths from different projections.
const char* const GlShaderSources::kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_lightViewProjection;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  gl_Position = u_lightViewProjection * model * vec4(a_position, 1.0);
}
)";

// The depth a shadow map stores comes from gl_Position through the rasterizer, so the colour
// written here carries no information. No texture is read and nothing is discarded: a caster whose
// texture has transparent holes still throws the shadow of its full triangles.
const char* const GlShaderSources::kShadowFragment = R"(
precision highp float;
out vec4 o_color;
void main() {
  o_color = vec4(1.0);
}
)";

// A triangle over the whole screen at the far plane; each pixel's view direction picks the sky
// colour.
const char* const GlShaderSources::kSkyVertex = R"(
precision highp float;
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vec4 far = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
  vec4 near = u_inverseViewProjection * vec4(ndc, -1.0, 1.0);
  v_direction = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Above the horizon a gradient from the horizon colour to the top. Below it the distant ground: an
// endless plane at `u_groundHeight` in the ground colour, with the level's shadows on it, fading
// into the horizon colour (into the fog's colour when there is fog, by the same fog the surfaces
// get) with its distance, so the world stands on ground that meets the horizon instead of floating
// in a flat colour. The sky draws behind everything and writes no depth: the ground is only ever a
// backdrop, and a body falling past its height still shows.
const char* const GlShaderSources::kSkyFragment = R"(
precision highp float;
in vec3 v_direction;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform int u_hasSun;
uniform vec3 u_cameraPosition;
uniform float u_groundHeight;  // world height of the distant ground, metres
out vec4 o_color;
// Without fog, haze: the ground's own colour falls to 1/e over this many metres.
const float kHazeDistance = 150.0;
void main() {
  vec3 d = normalize(v_direction);
  vec3 color;
  if (d.y >= 0.0) {
    color = mix(u_skyHorizon, u_skyTop, pow(d.y, 0.55));
    if (u_fogMode != 0) {
      // A band of fog over the horizon, where the fogged ground below runs into it.
      color = mix(u_fogColor, color, smoothstep(0.0, 0.12, d.y));
    }
  } else {
    // A camera that has fallen below the ground sees it just under itself.
    float depth = max(u_cameraPosition.y - u_groundHeight, 0.5);
    float distance = depth / max(-d.y, 0.0001);
    vec3 ground = u_skyGround;
    if (u_hasSun == 1 && u_shadowStrength > 0.0) {
      // The ground colour is the sunlit one; in shadow only its ambient share stays.
      float ndl = max(-u_sunDirection.y, 0.0);
      vec3 shade = u_ambientSky / max(u_ambientSky + u_sunColor * ndl, vec3(0.001));
      vec3 world = u_cameraPosition + d * distance;
      float lit = sunVisibility(world, vec3(0.0, 1.0, 0.0), ndl, distance);
      ground *= mix(vec3(1.0), min(shade, vec3(1.0)), (1.0 - lit) * u_shadowStrength);
    }
    float visible = u_fogMode == 0 ? exp(-distance / kHazeDistance) : fogVisibility(distance);
    color = mix(u_fogMode == 0 ? u_skyHorizon : u_fogColor, ground, visible);
  }
  if (u_hasSun == 1) {
    float s = max(dot(d, -u_sunDirection), 0.0);
    color += u_sunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.12);
  }
  o_color = vec4(color, 1.0);
}
)";

// Positions arrive in world space already, so there is no model matrix and no instancing. Location
// 1 holds the colour here, where kMeshVertex has the normal, so the two vertex layouts cannot be
// exchanged. Neither a normal nor a world position is passed on, which is why kDynamicFragment can
// apply no lighting and no fog.
const char* const GlShaderSources::kDynamicVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The texture is sampled in every case, so geometry meant to show its plain vertex colour needs a
// white texture bound. With u_opaque at 1 the alpha is forced to 1; otherwise texture and vertex
// alpha multiply, 0.5 and 0.5 giving 0.25. The colour is not multiplied by that alpha, so the
// blend function has to do it.
const char* const GlShaderSources::kDynamicFragment = R"(
precision highp float;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_opaque;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  o_color = u_opaque == 1 ? vec4(c.rgb, 1.0) : c;
}
)";

// One scale and offset serve both y directions. For a screen of 800 x 600 with y up, a scale of
// (2/800, 2/600) and an offset of (-1, -1) take pixel (400, 300) to the middle (0, 0) and (800,
// 600) to the corner (1, 1). With y down, the y scale is -2/600 and the y offset 1, so y = 0 lands
// on the top edge. Byte colours have to be fed as normalized attributes, so that 255 arrives as
// 1.0. Uv and colour sit at locations 1 and 2, the reverse of kDynamicVertex. All vertices get the
// same depth, so stacking has to come from draw order.
const char* const GlShaderSources::kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
// Pixels to clip space: xy scale, zw offset (the UI is y up, the debug overlay y down).
uniform vec4 u_pixelToClip;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_pixelToClip.xy + u_pixelToClip.zw, 0.0, 1.0);
}
)";

// Tints the texel by the vertex colour, alpha included: a white texel of alpha 0.5 under red of
// alpha 0.5 gives red at 0.25. Fully transparent texels are still written, not discarded, so only
// blending keeps them from covering what lies below.
const char* const GlShaderSources::kUiFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace engine::gl
