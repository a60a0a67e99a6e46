/*
 * Draws frames with OpenGL. A frame runs from BeginFrame, which clears an offscreen screen
 * picture, through DrawWorld for a camera, DrawUi and DrawDebugOverlay, to EndFrame, which
 * resolves the samples, copies the result to the window and frees GL objects whose mesh or texture
 * has died. DrawWorld renders the sun's depth maps first, then opaque surfaces, sky, see-through
 * surfaces and dynamic batches. Meshes and textures find their GL objects through two caches keyed
 * by address. The methods share GL's global state, so the order of calls matters.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlImGuiOverlay.h"
#include "engine/render/gl/GlShaderLinker.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

namespace {

// An upper limit: EnsureScreen lowers it to what GL_MAX_SAMPLES allows.
constexpr int kScreenSamples = 4;
// The view is shadowed in two slices, each with a map of its own: the near one sharp enough for
// a foot on a step (under 2 cm a texel), the far one up to where shadows end, coarser (about
// 12 cm a texel, two or three pixels that far away) and so a quarter of the texels to clear and
// draw. Ends in metres along the camera's view; sizes in texels a side.
constexpr int kShadowCascades = 2;
// Must rise, because DrawWorld starts each slice where the last one ended. With the near plane at
// 0.3 and the far plane at 1000 the slices are 0.3 to 15 and 15 to 50; with the far plane at 10
// there is one slice, 0.3 to 10.
constexpr float kShadowCascadeEnds[kShadowCascades] = {15.0f, 50.0f};
// The size sets a texel's width in ShadowView: a sphere of radius 16 over 2048 texels gives 32 /
// 2048, about 1.6 cm. A further slice needs an entry in both tables and its own sampler uniform in
// SetShadows, which names two.
constexpr int kShadowMapSizes[kShadowCascades] = {2048, 1024};

}  // namespace

// The backend's GL object records (named, not anonymous: Impl holds them).
struct GlMesh {
  // Weak, so the cache does not keep a mesh alive; once it expires, Prune deletes the GL objects.
  std::weak_ptr<Mesh> source;
  uint32_t version = 0;
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
};

struct GlTexture {
  std::weak_ptr<Texture> source;
  uint32_t version = 0;
  GLuint id = 0;
  // Render targets only.
  GLuint framebuffer = 0;
  GLuint depth = 0;
  // The size the storage was made with, which RenderTargetFor compares with the target's to notice
  // a resize. TextureFor does not set it for plain pictures.
  int width = 0;
  int height = 0;
};

struct GlTarget {
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
};

// The sun's view for one camera's shadow map.
struct GlShadowView {
  Matrix4x4 viewProjection = Matrix4x4::Identity();
  float texelWorld = 0.0f;  // metres one texel spans across the sun's rays
  float depthScale = 0.0f;  // map depth per metre along the rays
  float reach = 0.0f;       // metres along the camera's view the map covers
};

// Uniform locations are looked up once per program.
struct GlProgram {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // Caches -1 for unknown names too. The glUniform calls ignore location -1, so setting a uniform
  // the program does not use does nothing.
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) {
      return it->second;
    }
    GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
};

namespace {

// GL_FALSE means no transposing: the 16 floats are handed over column by column.
void GlSetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
  glUniformMatrix4fv(p.Loc(name), 1, GL_FALSE, m.m);
}
void GlSetVec3(GlProgram& p, const char* name, const Vector3& v) {
  glUniform3f(p.Loc(name), v.x, v.y, v.z);
}
void GlSetColor3(GlProgram& p, const char* name, const Color& c) {
  glUniform3f(p.Loc(name), c.r, c.g, c.b);
}

}  // namespace

struct GlRenderBackend::Impl {
  std::function<void()> present;
  // Becomes true only at the end of Init; the drawing and reading methods return early while it is
  // false.
  bool ok = false;
  std::string error;
  GlProgram mesh, shadow, sky, dynamic, ui;
  GLuint emptyVao = 0;
  // One buffer serves the instances of all meshes: each mesh's vertex array points attributes 3 to
  // 7 at it, and UploadInstances refills it before a draw.
  GLuint instanceBuffer = 0;
  GLuint dynamicVao = 0, dynamicVertices = 0, dynamicIndices = 0;
  GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;
  GLuint whiteTexture = 0;
  std::array<GLuint, kShadowCascades> shadowFramebuffers{}, shadowTextures{};
  // The screen: an offscreen multisampled colour and depth picture the size of the window, drawn
  // into, and the picture it resolves to at the end of each frame, which the window shows and
  // reading the screen reads.
  GLuint screenFramebuffer = 0, screenSamples = 0, screenDepth = 0;
  GLuint resolvedFramebuffer = 0, screenColor = 0;
  int screenWidth = 0, screenHeight = 0;
  int samples = 0;  // per pixel on the screen; 0 where the driver cannot multisample
  // Keyed by raw address, which a new object may get once the old one is freed. The weak `source`
  // in each record tells the two apart.
  std::unordered_map<const Mesh*, GlMesh> meshes;
  std::unordered_map<const Texture*, GlTexture> textures;
  // `stats` counts the frame in progress; EndFrame copies it to `lastStats`, so readers see a
  // finished frame.
  RenderStats stats;
  RenderStats lastStats;
  // Kept between batches so its memory is reused.
  std::vector<float> instanceData;
  std::unique_ptr<GlImGuiOverlay> overlay;  // made when the debug overlay first shows

  void Init();
  void Destroy();
  void EnsureScreen(int width, int height);
  GlMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  GlTexture& RenderTargetFor(const RenderTexture* target, const std::shared_ptr<Texture>& owner);
  GlTarget BindTarget(const CameraView& camera);
  void UploadInstances(const MeshBatch& batch);
  void DrawBatch(const MeshBatch& batch);
  GlShadowView ShadowView(const CameraView& camera, const SceneLighting& lighting, int cascade,
                          float fromDepth, float toDepth);
  void ShadowPass(int cascade, const Matrix4x4& lightViewProjection, const DrawList& list);
  void SetLight(GlProgram& program, const CameraView& camera, const SceneLighting& lighting);
  void SetShadows(GlProgram& program, int mode, const std::array<GlShadowView, kShadowCascades>& views,
                  int cascades, float strength);
  void SetFog(GlProgram& program, const SceneLighting& lighting);
  void Prune();
};

void GlRenderBackend::Impl::Init() {
  // The entry points come with the context (SdlWindow loads them); without them every call
  // below would go through a null pointer.
  if (!GlFunctions::IsLoaded()) {
    error = "OpenGL functions are not loaded";
    return;
  }
  // Put in front of both fragment shaders, so the mesh and sky programs share this code and
  // DrawWorld feeds them through the same SetLight and SetShadows.
  const std::string lighting = std::string(GlShaderSources::kFog) + GlShaderSources::kShadow;
  const std::string meshFragment = lighting + GlShaderSources::kMeshFragment;
  const std::string skyFragment = lighting + GlShaderSources::kSkyFragment;
  // Each link runs only when the one before it succeeded. `error` therefore keeps the message of
  // the first failure, and testing the last id covers all five programs.
  mesh.id = GlShaderLinker::Link(GlShaderSources::kMeshVertex, meshFragment.c_str(), error);
  shadow.id = mesh.id != 0 ? GlShaderLinker::Link(GlShaderSources::kShadowVertex,
                                                  GlShaderSources::kShadowFragment, error)
                           : 0;
  sky.id = shadow.id != 0 ? GlShaderLinker::Link(GlShaderSources::kSkyVertex, skyFragment.c_str(), error) : 0;
  dynamic.id = sky.id != 0 ? GlShaderLinker::Link(GlShaderSources::kDynamicVertex,
                                                  GlShaderSources::kDynamicFragment, error)
                           : 0;
  ui.id = dynamic.id != 0
              ? GlShaderLinker::Link(GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, error)
              : 0;
  if (ui.id == 0) {
    return;
  }
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &instanceBuffer);

  glGenVertexArrays(1, &dynamicVao);
  glGenBuffers(1, &dynamicVertices);
  glGenBuffers(1, &dynamicIndices);
  // The vertex array records the attribute layout, the vertex buffer behind each attribute and the
  // element buffer. Drawing later needs only this one bind, and the layout must match
  // DynamicVertex.
  glBindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(1);
  // GL_TRUE scales each colour byte to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVertices);
  glGenBuffers(1, &uiIndices);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps. This texture has a single level and would count
  // as incomplete without another filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(kShadowCascades, shadowTextures.data());
  glGenFramebuffers(kShadowCascades, shadowFramebuffers.data());
  for (int c = 0; c < kShadowCascades; ++c) {
    glBindTexture(GL_TEXTURE_2D, shadowTextures[c]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSizes[c], kShadowMapSizes[c], 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then returns the result of comparing a reference depth with the stored one (passing
    // when less or equal) instead of the depth itself, and the linear filter can blend
    // neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers[c]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTextures[c], 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise the
    // framebuffer can count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the shadow map cannot be made";
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ok = true;
}

// Needs the context still current. The overlay goes first, because it was handed the UI program
// that is deleted further down.
void GlRenderBackend::Impl::Destroy() {
  overlay.reset();
  // Init stopped before making any object in this case, and the delete calls would go through null
  // pointers.
  if (!GlFunctions::IsLoaded()) {
    return;
  }
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [key, t] : textures) {
    glDeleteTextures(1, &t.id);
    // Only render targets have a framebuffer, so this also tells whether there is a depth buffer
    // to free.
    if (t.framebuffer != 0) {
      glDeleteFramebuffers(1, &t.framebuffer);
      glDeleteRenderbuffers(1, &t.depth);
    }
  }
  meshes.clear();
  textures.clear();
  for (GlProgram* p : {&mesh, &shadow, &sky, &dynamic, &ui}) {
    if (p->id != 0) {
      glDeleteProgram(p->id);
    }
  }
  // Names can still be 0 when Init stopped early or EnsureScreen never ran; the glDelete calls
  // ignore 0.
  const GLuint vaos[] = {emptyVao, dynamicVao, uiVao};
  glDeleteVertexArrays(3, vaos);
  const GLuint buffers[] = {instanceBuffer, dynamicVertices, dynamicIndices, uiVertices, uiIndices};
  glDeleteBuffers(5, buffers);
  const GLuint tex[] = {whiteTexture, screenColor};
  glDeleteTextures(2, tex);
  glDeleteTextures(kShadowCascades, shadowTextures.data());
  glDeleteFramebuffers(kShadowCascades, shadowFramebuffers.data());
  const GLuint screenFbos[] = {screenFramebuffer, resolvedFramebuffer};
  glDeleteFramebuffers(2, screenFbos);
  const GLuint screenBuffers[] = {screenSamples, screenDepth};
  glDeleteRenderbuffers(2, screenBuffers);
}

// Does nothing while the size is unchanged. The names are generated once, on the first call, and a
// new size only gives them new storage, which loses the old picture.
void GlRenderBackend::Impl::EnsureScreen(int width, int height) {
  if (width == screenWidth && height == screenHeight && screenFramebuffer != 0) {
    return;
  }
  if (screenFramebuffer == 0) {
    glGenFramebuffers(1, &screenFramebuffer);
    glGenFramebuffers(1, &resolvedFramebuffer);
    glGenRenderbuffers(1, &screenSamples);
    glGenRenderbuffers(1, &screenDepth);
    glGenTextures(1, &screenColor);
    // Four samples smooth the edges of every surface, line and glyph; fewer where the driver
    // allows fewer (none at all reads as plain pixels, resolved the same way).
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A driver limit of 8 gives 4 samples, and a limit of 2 gives 2.
    samples = std::clamp(static_cast<int>(most), 0, kScreenSamples);
  }
  screenWidth = width;
  screenHeight = height;
  glBindRenderbuffer(GL_RENDERBUFFER, screenSamples);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, screenDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenSamples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth);
  glBindTexture(GL_TEXTURE_2D, screenColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor, 0);
}

// Returns the GL copy of a mesh, uploading it when it is new, when its version has moved on or
// when the record belongs to a dead mesh that had the same address. `source` must not be null.
// Leaves no vertex array bound after an upload, so DrawBatch binds afterwards.
GlMesh& GlRenderBackend::Impl::MeshFor(const std::shared_ptr<Mesh>& source) {
  GlMesh& m = meshes[source.get()];
  if (m.vao != 0 && m.version == source->Version() && !m.source.expired() && m.source.lock() == source) {
    return m;
  }
  if (m.vao == 0) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
  }
  m.source = source;
  m.version = source->Version();
  // Interleaved position, normal, uv; missing normals and uvs read as zero.
  std::vector<float> data;
  data.reserve(source->vertices.size() * 8);
  for (size_t i = 0; i < source->vertices.size(); ++i) {
    const Vector3& p = source->vertices[i];
    // A vertex past the end of `normals` gets the up vector and one past the end of `uv` gets (0,
    // 0), so each vertex fills exactly 8 floats and the stride holds.
    const Vector3 n = i < source->normals.size() ? source->normals[i] : Vector3::Up();
    const Vector2 uv = i < source->uv.size() ? source->uv[i] : Vector2(0.0f, 0.0f);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, so this must come after
  // glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source->indices.size() * sizeof(uint32_t)),
               source->indices.data(), GL_STATIC_DRAW);
  // 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
  constexpr GLsizei kStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Per-instance model matrix (four columns) and colour from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei kInstanceStride = 20 * sizeof(float);
  // Attributes 3 to 6 are the matrix columns at bytes 0, 16, 32 and 48, and attribute 7 is the
  // colour at byte 64 of an 80-byte instance. UploadInstances must write this same layout.
  for (int c = 0; c < 5; ++c) {
    glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
    glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(c * 4) * sizeof(float)));
    // A divisor of 1 moves on once per instance instead of once per vertex.
    glVertexAttribDivisor(static_cast<GLuint>(3 + c), 1);
  }
  // Unbound so that a later element buffer bind cannot change this mesh's record.
  glBindVertexArray(0);
  return m;
}

// Gives the GL name to sample: white for null and for kinds of texture it does not know, the
// colour picture for a render target, and an uploaded copy for a Texture2D. It may bind other
// textures to the active unit on the way, so callers bind the returned name afterwards.
GLuint GlRenderBackend::Impl::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) {
    return whiteTexture;
  }
  if (auto* target = dynamic_cast<const RenderTexture*>(texture.get())) {
    return RenderTargetFor(target, texture).id;
  }
  const auto* picture = dynamic_cast<const Texture2D*>(texture.get());
  if (picture == nullptr) {
    return whiteTexture;
  }
  GlTexture& t = textures[texture.get()];
  // The version catches changed pixels, and the comparison with `source` catches a new texture at
  // a dead one's address.
  if (t.id != 0 && t.version == texture->Version() && t.source.lock() == texture) {
    return t.id;
  }
  if (t.id == 0) {
    glGenTextures(1, &t.id);
  }
  t.source = texture;
  t.version = texture->Version();
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width(), picture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->GetPixels32().data());
  // Has to follow each upload, since the smaller levels are computed from level 0 and the
  // minifying filter reads them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t.id;
}

// Makes or finds the framebuffer, colour texture and depth buffer of a render target. Both
// BindTarget (to draw into it) and TextureFor (to sample it) come here, so whichever is first
// creates it. A changed size gives new storage and loses the contents.
GlTexture& GlRenderBackend::Impl::RenderTargetFor(const RenderTexture* target,
                                                  const std::shared_ptr<Texture>& owner) {
  GlTexture& t = textures[target];
  // An expired `source` gives null here, which also counts as stale.
  const bool stale = t.source.lock().get() != target;
  if (t.id != 0 && !stale && t.width == target->Width() && t.height == target->Height()) {
    return t;
  }
  if (t.id == 0) {
    glGenTextures(1, &t.id);
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.depth);
  }
  t.source = owner;
  t.width = target->Width();
  t.height = target->Height();
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  // TextureFor can lead here in the middle of a draw pass, so the framebuffer in use is remembered
  // and bound again at the end; otherwise the following draws would land in this target.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // New storage has undefined contents. Clearing it to transparent black gives a target sampled
  // before a camera has drawn into it a known colour.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return t;
}

// Binds the camera's render target, or the offscreen screen when it has none, and sets the
// viewport to its full size. The screen must exist by then, which BeginFrame sees to.
GlTarget GlRenderBackend::Impl::BindTarget(const CameraView& camera) {
  GlTarget target;
  if (camera.target) {
    GlTexture& t = RenderTargetFor(camera.target.get(), camera.target);
    target.framebuffer = t.framebuffer;
    target.width = t.width;
    target.height = t.height;
  } else {
    target.framebuffer = screenFramebuffer;
    target.width = screenWidth;
    target.height = screenHeight;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  return target;
}

void GlRenderBackend::Impl::UploadInstances(const MeshBatch& batch) {
  instanceData.clear();
  instanceData.reserve(batch.instances.size() * 20);
  for (const MeshInstance& inst : batch.instances) {
    // 16 matrix floats followed by 4 colour floats, in the order MeshFor's attributes 3 to 7 read
    // them.
    instanceData.insert(instanceData.end(), inst.model.m, inst.model.m + 16);
    instanceData.insert(instanceData.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Gives the buffer fresh contents for each batch; draws already issued keep the data they were
  // issued with.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
               instanceData.data(), GL_STREAM_DRAW);
}

// Draws all instances of a batch in one call with whatever program, texture and state the caller
// has set. ShadowPass and DrawWorld both use it, so `drawCalls` counts a caster once per shadow
// slice and once more in the main picture.
void GlRenderBackend::Impl::DrawBatch(const MeshBatch& batch) {
  GlMesh& m = MeshFor(batch.mesh);
  const SubMesh sub = batch.mesh->GetSubMesh(batch.subMesh);
  if (sub.indexCount == 0) {
    return;
  }
  UploadInstances(batch);
  glBindVertexArray(m.vao);
  // The last pointer is a byte offset into the element buffer: a sub-mesh starting at index 36
  // begins at byte 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)),
                          static_cast<GLsizei>(batch.instances.size()));
  ++stats.drawCalls;
}

GlShadowView GlRenderBackend::Impl::ShadowView(const CameraView& camera, const SceneLighting& lighting,
                                               int cascade, float fromDepth, float toDepth) {
  // The smallest sphere around the slice of the view between the two depths, seen from the sun. Its
  // size follows from the camera's lens alone, so it stays the same while the camera moves.
  const Matrix4x4 inverse = (camera.projection * camera.view).Inverse();
  // Depth is not linear after projection, so a distance in metres is projected as a point straight
  // ahead (negative z in eye space) to find the z to unproject the corners at.
  auto ndcDepth = [&camera](float eyeDepth) {
    const Vector4 clip = camera.projection * Vector4(0.0f, 0.0f, -eyeDepth, 1.0f);
    return clip.z / clip.w;
  };
  std::array<Vector3, 8> corners;
  std::array<Vector3, 2> centres{Vector3::Zero(), Vector3::Zero()};
  std::array<float, 2> halfDiagonals{0.0f, 0.0f};
  for (int plane = 0; plane < 2; ++plane) {
    const float z = ndcDepth(plane == 0 ? fromDepth : toDepth);
    for (int k = 0; k < 4; ++k) {
      // The two bits of k pick left or right and bottom or top, giving the four corners of the
      // plane. Near corners take places 0 to 3, far ones 4 to 7.
      const Vector3 corner = inverse.MultiplyPoint(Vector3(k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, z));
      corners[static_cast<size_t>(plane * 4 + k)] = corner;
      centres[static_cast<size_t>(plane)] += corner * 0.25f;
    }
    for (int k = 0; k < 4; ++k) {
      halfDiagonals[static_cast<size_t>(plane)] =
          std::max(halfDiagonals[static_cast<size_t>(plane)],
                   Vector3::Distance(corners[static_cast<size_t>(plane * 4 + k)],
                                     centres[static_cast<size_t>(plane)]));
    }
  }
  // On the view's axis, the point as far from the near corners as from the far ones (kept inside
  // the slice): a wide view's sphere then sits on its far plane.
  const Vector3 axis = centres[1] - centres[0];
  // The floor keeps the divisions below from dividing by zero when the slice has almost no depth.
  const float length = std::max(axis.Magnitude(), 1e-4f);
  // Solves along² + near² = (length - along)² + far² for the half diagonals. Length 10 with half
  // diagonals 1 and 5 gives 124 / 20 = 6.2, about 6.28 from both sets of corners. With half
  // diagonals 1 and 20 it gives 24.95, clamped to 10: the far plane.
  const float along = std::clamp(
      (length * length + halfDiagonals[1] * halfDiagonals[1] - halfDiagonals[0] * halfDiagonals[0]) /
          (2.0f * length),
      0.0f, length);
  const Vector3 centre = centres[0] + axis * (along / length);
  float radius = 0.0f;
  for (const Vector3& c : corners) {
    radius = std::max(radius, Vector3::Distance(c, centre));
  }
  // Whole metres absorb the small rounding differences in the corners as the camera moves. Without
  // this the texel size would vary from frame to frame and defeat the snapping below.
  radius = std::ceil(radius);
  const Vector3 dir = lighting.sunDirection.Normalized();
  // Casters up to 60 m towards the sun from the sphere still shadow it.
  const float back = radius + 60.0f;
  const Vector3 eye = centre - dir * back;
  // Within about 8 degrees of vertical the usual up vector is nearly parallel to the rays and
  // gives no stable orientation, so another axis takes over.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  // The scale flips z, because the projection expects to look along negative z, as OpenGL's eye
  // space does.
  Matrix4x4 view =
      Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * Matrix4x4::LookAt(eye, centre, up).Inverse();
  // Snap the centre to whole shadow texels so shadows do not shimmer as the camera moves.
  const float texel = 2.0f * radius / static_cast<float>(kShadowMapSizes[cascade]);
  Vector3 origin = view.MultiplyPoint3x4(centre);
  // With a radius of 16 and 2048 texels, a texel is 0.015625 m; an x of 0.02 is 1.28 texels,
  // rounds to 1 and moves to 0.015625. Depth is left alone, as only sideways shifts change which
  // texel a point falls in.
  const Vector3 snapped(std::round(origin.x / texel) * texel, std::round(origin.y / texel) * texel, origin.z);
  view = Matrix4x4::Translate(snapped - origin) * view;
  const float nearPlane = 0.1f;
  // The sphere's far side as seen from `eye`: a radius of 16 puts `eye` 76 m from the centre and
  // the far plane at 92 m.
  const float farPlane = back + radius;
  const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, nearPlane, farPlane);
  GlShadowView shadowView;
  shadowView.viewProjection = projection * view;
  shadowView.texelWorld = texel;
  shadowView.depthScale = 1.0f / (farPlane - nearPlane);
  shadowView.reach = toDepth;
  return shadowView;
}

// Fills one slice's depth map from the sun. It leaves its own framebuffer, viewport and disabled
// culling behind, so DrawWorld sets all three again before the main picture.
void GlRenderBackend::Impl::ShadowPass(int cascade, const Matrix4x4& lightViewProjection,
                                       const DrawList& list) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers[static_cast<size_t>(cascade)]);
  glViewport(0, 0, kShadowMapSizes[cascade], kShadowMapSizes[cascade]);
  // The clear obeys the depth mask, which BeginFrame and the end of DrawWorld leave on.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a face are drawn, so thin or open meshes cast a shadow whichever way they face.
  glDisable(GL_CULL_FACE);
  // Slope-scaled: faces the sun grazes store their depth a little further away, where one texel
  // spans the most depth. The lookup's normal offset does the rest.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  glUseProgram(shadow.id);
  GlSetMatrix(shadow, "u_lightViewProjection", lightViewProjection);
  for (const MeshBatch& batch : list.MeshBatches()) {
    if (batch.castShadows) {
      DrawBatch(batch);
    }
  }
  // Switched off again so the opaque surfaces are drawn at their true depth.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// `program` must be the one in use: glUniform writes to the current program, and the argument only
// supplies the locations. The same holds for SetShadows and SetFog.
void GlRenderBackend::Impl::SetLight(GlProgram& program, const CameraView& camera,
                                     const SceneLighting& lighting) {
  glUniform1i(program.Loc("u_hasSun"), lighting.hasSun ? 1 : 0);
  GlSetVec3(program, "u_sunDirection", lighting.sunDirection.Normalized());
  GlSetColor3(program, "u_sunColor", lighting.sunColor);
  GlSetColor3(program, "u_ambientSky", lighting.ambientSky);
  GlSetVec3(program, "u_cameraPosition", camera.position);
  SetFog(program, lighting);
}

void GlRenderBackend::Impl::SetShadows(GlProgram& program, int mode,
                                       const std::array<GlShadowView, kShadowCascades>& views, int cascades,
                                       float strength) {
  std::array<float, 16 * kShadowCascades> matrices{};
  std::array<float, kShadowCascades> texelWorld{}, depthScale{};
  // Copies all slots, including those past `cascades`, which still hold default views;
  // `u_shadowCascades` tells the shader how many count.
  for (int c = 0; c < kShadowCascades; ++c) {
    const GlShadowView& v = views[static_cast<size_t>(c)];
    std::copy(v.viewProjection.m, v.viewProjection.m + 16, matrices.begin() + 16 * c);
    texelWorld[static_cast<size_t>(c)] = v.texelWorld;
    depthScale[static_cast<size_t>(c)] = v.depthScale;
  }
  glUniformMatrix4fv(program.Loc("u_lightViewProjection[0]"), kShadowCascades, GL_FALSE, matrices.data());
  glUniform1fv(program.Loc("u_shadowTexelWorld[0]"), kShadowCascades, texelWorld.data());
  glUniform1fv(program.Loc("u_shadowDepthScale[0]"), kShadowCascades, depthScale.data());
  glUniform1i(program.Loc("u_shadowCascades"), cascades);
  // Texture units 1 and 2 are where DrawWorld binds the maps; unit 0 stays free for the surface's
  // own texture.
  glUniform1i(program.Loc("u_shadowMap0"), 1);
  glUniform1i(program.Loc("u_shadowMap1"), 2);
  // Without a rendered slice the mode is forced to 0, so old map contents are not used.
  glUniform1i(program.Loc("u_shadows"), cascades > 0 ? mode : 0);
  glUniform1f(program.Loc("u_shadowStrength"), strength);
  std::array<float, kShadowCascades> texel{};
  for (int c = 0; c < kShadowCascades; ++c) {
    texel[static_cast<size_t>(c)] = 1.0f / static_cast<float>(kShadowMapSizes[c]);
  }
  glUniform1fv(program.Loc("u_shadowTexel[0]"), kShadowCascades, texel.data());
  // Fade out over the last fifth of where the last map reaches (measured from the camera, within it).
  const float end = cascades > 0 ? views[static_cast<size_t>(cascades - 1)].reach : 0.0f;
  // For a reach of 50 m the fade runs from 38 to 48 m.
  glUniform2f(program.Loc("u_shadowFade"), end * 0.76f, end * 0.96f);
}

void GlRenderBackend::Impl::SetFog(GlProgram& program, const SceneLighting& lighting) {
  // Mode 0 stands for no fog, whatever `fogMode` says.
  glUniform1i(program.Loc("u_fogMode"), lighting.fog ? static_cast<int>(lighting.fogMode) : 0);
  GlSetColor3(program, "u_fogColor", lighting.fogColor);
  glUniform3f(program.Loc("u_fogParams"), lighting.fogDensity, lighting.fogStart, lighting.fogEnd);
}

// Deletes the GL objects of meshes and textures that no longer exist. This is the only place that
// shrinks the caches before Destroy, and since it calls GL it needs the context current.
void GlRenderBackend::Impl::Prune() {
  std::erase_if(meshes, [](auto& entry) {
    if (!entry.second.source.expired()) {
      return false;
    }
    glDeleteVertexArrays(1, &entry.second.vao);
    glDeleteBuffers(1, &entry.second.vertexBuffer);
    glDeleteBuffers(1, &entry.second.indexBuffer);
    return true;
  });
  std::erase_if(textures, [](auto& entry) {
    if (!entry.second.source.expired()) {
      return false;
    }
    glDeleteTextures(1, &entry.second.id);
    if (entry.second.framebuffer != 0) {
      glDeleteFramebuffers(1, &entry.second.framebuffer);
      glDeleteRenderbuffers(1, &entry.second.depth);
    }
    return true;
  });
}

// The context must be current and its functions loaded before this runs. A failure is logged and
// kept for Error(); the object stays usable, but draws nothing.
GlRenderBackend::GlRenderBackend(std::function<void()> present) : m_impl(std::make_unique<Impl>()) {
  m_impl->present = std::move(present);
  m_impl->Init();
  if (!m_impl->ok) {
    Log::Error("renderer unavailable: " + m_impl->error);
  }
}

GlRenderBackend::~GlRenderBackend() {
  m_impl->Destroy();
}

bool GlRenderBackend::Ok() const {
  return m_impl->ok;
}

const std::string& GlRenderBackend::Error() const {
  return m_impl->error;
}

void GlRenderBackend::BeginFrame(int width, int height) {
  Impl& g = *m_impl;
  // Reset before the check, so a backend that could not start reports zeros.
  g.stats = RenderStats();
  if (!g.ok) {
    return;
  }
  // A window of size 0 becomes 1 x 1, so the storage and the divisions by the screen size stay
  // valid.
  g.EnsureScreen(std::max(1, width), std::max(1, height));
  glBindFramebuffer(GL_FRAMEBUFFER, g.screenFramebuffer);
  glViewport(0, 0, g.screenWidth, g.screenHeight);
  // A clear skips depth while depth writes are off, so they are switched on first.
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::DrawWorld(const CameraView& camera, const SceneLighting& lighting,
                                const DrawList& list) {
  Impl& g = *m_impl;
  if (!g.ok) {
    return;
  }
  // Counts each batch once however often it is drawn: a caster with two shadow slices adds 1 here
  // and 3 to `drawCalls`.
  g.stats.meshBatches += static_cast<int>(list.MeshBatches().size());
  g.stats.instances += static_cast<int>(list.InstanceCount());
  const bool shadows = lighting.hasSun && lighting.shadows;
  std::array<GlShadowView, kShadowCascades> shadowViews;
  int cascades = 0;
  if (shadows) {
    float from = camera.nearClip;
    // Slices stop at the camera's far plane, so a short view renders fewer maps. `cascades` tells
    // SetShadows how many of the views are filled in.
    for (int c = 0; c < kShadowCascades && from < camera.farClip; ++c) {
      const float to = std::min(camera.farClip, kShadowCascadeEnds[c]);
      shadowViews[static_cast<size_t>(c)] = g.ShadowView(camera, lighting, c, from, to);
      g.ShadowPass(c, shadowViews[static_cast<size_t>(c)].viewProjection, list);
      ++cascades;
      from = to;
    }
  }
  // Comes after the shadow passes, which bind their own framebuffers and viewports.
  g.BindTarget(camera);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // The colour is left alone: for Skybox the sky pass later fills the pixels no opaque surface
    // covered, and for Depth the earlier picture stays underneath.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4x4 viewProjection = camera.projection * camera.view;
  // The sky's distant ground and the surfaces both read the shadow maps.
  for (int c = 0; c < kShadowCascades; ++c) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + c));
    glBindTexture(GL_TEXTURE_2D, g.shadowTextures[static_cast<size_t>(c)]);
  }
  // Back to unit 0, because the texture binds and uploads from here on act on the active unit.
  glActiveTexture(GL_TEXTURE0);
  // 0 is off, 1 is hard and 2 is soft.
  const int shadowMode = shadows ? (lighting.softShadows ? 2 : 1) : 0;
  glEnable(GL_DEPTH_TEST);
  // Equal depths must pass, because the sky is drawn at the far plane, the same depth a cleared
  // buffer holds.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Our meshes wind clockwise seen from the front. The z flip into the OpenGL eye space changes
  // depth only, not the picture, so front faces stay clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  GlProgram& p = g.mesh;
  glUseProgram(p.id);
  GlSetMatrix(p, "u_viewProjection", viewProjection);
  glUniform1i(p.Loc("u_texture"), 0);
  GlSetColor3(p, "u_ambientEquator", lighting.ambientEquator);
  GlSetColor3(p, "u_ambientGround", lighting.ambientGround);
  g.SetLight(p, camera, lighting);
  g.SetShadows(p, shadowMode, shadowViews, cascades, lighting.shadowStrength);

  // Draws either the see-through batches or all the others, in list order, with the mesh program.
  // That program must be in use on each call, since the uniforms set here go to the current one.
  auto drawPass = [&](bool transparent) {
    for (const MeshBatch& batch : list.MeshBatches()) {
      if ((batch.shader == MaterialShader::Transparent) != transparent) {
        continue;
      }
      glUniform1i(p.Loc("u_mode"), batch.shader == MaterialShader::Lit     ? 0
                                   : batch.shader == MaterialShader::Unlit ? 1
                                                                           : 2);
      glUniform1i(p.Loc("u_receiveShadows"), batch.receiveShadows ? 1 : 0);
      // TextureFor is evaluated before the bind, so any upload it makes has finished with the unit
      // by then.
      glBindTexture(GL_TEXTURE_2D, g.TextureFor(batch.texture));
      g.DrawBatch(batch);
    }
  };
  // Opaque surfaces go first, so their depth hides the sky and the see-through surfaces behind
  // them.
  glDisable(GL_BLEND);
  drawPass(false);
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    // After the opaque surfaces, at the far plane, passing the depth test only where none was
    // drawn: the sky and its distant ground are shaded for the pixels that show them alone.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.sky.id);
    GlSetMatrix(g.sky, "u_inverseViewProjection", viewProjection.Inverse());
    GlSetColor3(g.sky, "u_skyTop", lighting.skyTop);
    GlSetColor3(g.sky, "u_skyHorizon", lighting.skyHorizon);
    GlSetColor3(g.sky, "u_skyGround", lighting.skyGround);
    glUniform1f(g.sky.Loc("u_groundHeight"), camera.groundHeight);
    g.SetLight(g.sky, camera, lighting);
    // Shadows far below on the ground need no soft edge: one filtered lookup a pixel.
    g.SetShadows(g.sky, std::min(shadowMode, 1), shadowViews, cascades, lighting.shadowStrength);
    // The core profile refuses to draw without a vertex array. This one has no attributes: three
    // vertices with no data of their own are enough.
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++g.stats.drawCalls;
    glEnable(GL_CULL_FACE);
    // The see-through pass sets mesh uniforms again, so the mesh program has to return.
    glUseProgram(p.id);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against depth but do not write it, so one does not hide
  // another; how they overlap follows the list order.
  glDepthMask(GL_FALSE);
  // See-through surfaces often lie on an opaque face (water on a pool's floor, glass on its sill):
  // the two depths then differ only by rounding, and the surface would show in stripes. Pulled a
  // few depth units towards the camera it wins wherever it lies on the face; it writes no depth, so
  // nothing drawn later is hidden by the pull.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  drawPass(true);
  glDisable(GL_POLYGON_OFFSET_FILL);

  if (!list.DynamicBatches().empty()) {
    // Ribbons and quads are flat and may be seen from either side.
    glDisable(GL_CULL_FACE);
    glUseProgram(g.dynamic.id);
    GlSetMatrix(g.dynamic, "u_viewProjection", viewProjection);
    glUniform1i(g.dynamic.Loc("u_texture"), 0);
    glBindVertexArray(g.dynamicVao);
    for (const DynamicBatch& batch : list.DynamicBatches()) {
      if (batch.indices.empty()) {
        continue;
      }
      const bool opaque = batch.shader == MaterialShader::Unlit;
      glUniform1i(g.dynamic.Loc("u_opaque"), opaque ? 1 : 0);
      // Unlit batches write depth like solid surfaces and hide what is drawn after them; other
      // shaders leave depth alone.
      glDepthMask(opaque ? GL_TRUE : GL_FALSE);
      glBindTexture(GL_TEXTURE_2D, g.TextureFor(batch.texture));
      glBindBuffer(GL_ARRAY_BUFFER, g.dynamicVertices);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DynamicVertex)),
                   batch.vertices.data(), GL_STREAM_DRAW);
      // Reaches `dynamicIndices` only because `dynamicVao` is bound, so nothing inside this loop
      // may unbind it.
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
                   batch.indices.data(), GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
      ++g.stats.drawCalls;
    }
  }
  // Later clears need depth writes on, including the one in the next camera's ShadowPass.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws onto the offscreen screen, whatever target the last camera used, so it belongs after the
// world and before EndFrame. Commands are drawn in list order without a depth test, so later ones
// cover earlier ones.
void GlRenderBackend::DrawUi(const UiDrawList& list) {
  Impl& g = *m_impl;
  if (!g.ok || list.commands.empty()) {
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g.screenFramebuffer);
  glViewport(0, 0, g.screenWidth, g.screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets a rule of its own so that the screen stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour rule would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.ui.id);
  // A scale and an offset from pixels to the range -1 to 1: on a screen 1920 wide, x = 480 becomes
  // 480 * 2 / 1920 - 1 = -0.5.
  glUniform4f(g.ui.Loc("u_pixelToClip"), 2.0f / static_cast<float>(g.screenWidth),
              2.0f / static_cast<float>(g.screenHeight), -1.0f, -1.0f);
  glUniform1i(g.ui.Loc("u_texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVertices);
  // The whole list is uploaded once; its indices already count from the first vertex of the list,
  // so each command needs only its starting offset.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& command : list.commands) {
    if (command.indexCount == 0) {
      continue;
    }
    if (command.clipped) {
      // Whole pixels that the clip rectangle touches.
      const int x0 = static_cast<int>(std::floor(command.clipRect.XMin()));
      const int y0 = static_cast<int>(std::floor(command.clipRect.YMin()));
      const int x1 = static_cast<int>(std::ceil(command.clipRect.XMax()));
      const int y1 = static_cast<int>(std::ceil(command.clipRect.YMax()));
      glEnable(GL_SCISSOR_TEST);
      // A clip from 10.4 to 20.2 covers pixels 10 to 21, a width of 11. An inverted rectangle is
      // held at 0, because glScissor rejects negative sizes. Both sides count from the bottom
      // left, so y needs no flip.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, g.TextureFor(command.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
    ++g.stats.drawCalls;
    ++g.stats.uiDrawCalls;
  }
  // The scissor also cuts clears and blits, so leaving it on would crop EndFrame's copies and the
  // next frame.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void GlRenderBackend::DrawDebugOverlay(const DebugOverlayFrame& frame) {
  Impl& g = *m_impl;
  if (!g.ok || frame.panels.empty()) {
    return;
  }
  // Made on first use, so runs that never show a panel do not pay for it. It borrows the UI
  // program, which stays owned by this backend.
  if (!g.overlay) {
    g.overlay = std::make_unique<GlImGuiOverlay>(g.ui.id);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g.screenFramebuffer);
  const int calls = g.overlay->Draw(frame);
  g.stats.drawCalls += calls;
}

void GlRenderBackend::EndFrame() {
  Impl& g = *m_impl;
  // Copied before the check, so LastFrameStats follows BeginFrame's reset even when nothing can be
  // drawn.
  g.lastStats = g.stats;
  if (!g.ok) {
    return;
  }
  // Resolve the samples of the finished frame into one colour a pixel, then copy that to the
  // window and show it. The resolved picture stays until the next frame ends, for reading back.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.screenFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolvedFramebuffer);
  // Source and destination have the same size, which resolving multisampled pixels requires.
  glBlitFramebuffer(0, 0, g.screenWidth, g.screenHeight, 0, 0, g.screenWidth, g.screenHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolvedFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, g.screenWidth, g.screenHeight, 0, 0, g.screenWidth, g.screenHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (g.present) {
    g.present();
  } else {
    // Nothing shows the frame (tests, benchmarks): wait until it is drawn, so frame times count
    // the drawing itself.
    glFinish();
  }
  // Runs after the frame has been shown, when its draws no longer need the cached objects.
  g.Prune();
}

// Gives rows from the bottom up. A null `target` reads the picture resolved by the last EndFrame,
// so a call in the middle of a frame sees the previous one. `width` and `height` may be changed
// even when it returns false.
bool GlRenderBackend::ReadPixels(const RenderTexture* target, std::vector<Color32>& pixels, int& width,
                                 int& height) {
  Impl& g = *m_impl;
  if (!g.ok) {
    return false;
  }
  GLuint framebuffer = g.resolvedFramebuffer;
  width = g.screenWidth;
  height = g.screenHeight;
  if (target != nullptr) {
    auto it = g.textures.find(target);
    // Only a target that has been drawn into or sampled has a record here, and a record left by a
    // dead target at the same address is refused.
    if (it == g.textures.end() || it->second.framebuffer == 0 || it->second.source.lock().get() != target) {
      return false;
    }
    framebuffer = it->second.framebuffer;
    width = it->second.width;
    height = it->second.height;
  }
  // Before the first BeginFrame there is no screen, and reading framebuffer 0 would read the
  // window instead.
  if (framebuffer == 0 || width <= 0 || height <= 0) {
    return false;
  }
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Writes four bytes a pixel straight into the vector, which relies on Color32 being exactly r,
  // g, b, a.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

RenderStats GlRenderBackend::LastFrameStats() const {
  return m_impl->lastStats;
}

}  // namespace engine::gl
