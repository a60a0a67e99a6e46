/*
 * Expands one list of GL functions into pointer definitions, a name table and install code, so the
 * same index means the same function in each. Load resolves into a temporary table and then
 * installs it, and a flag keeps the outcome for IsLoaded.
 */
#include "engine/render/gl/GlFunctions.h"

namespace engine::gl {

#define PF_GL_DEFINE_POINTER(type, name) type name = nullptr;
PF_GL_FUNCTIONS(PF_GL_DEFINE_POINTER)
#undef PF_GL_DEFINE_POINTER

namespace {

bool g_glFunctionsLoaded = false;

/// Writes `table` (list order) into the engine's pointers.
void GlFunctionsInstall(const std::array<void*, GlFunctions::kCount>& table) {
  std::size_t index = 0;
// Makes one assignment per listed function, in the order in which Names gave them to Resolve; the
// casts would hide a mismatch.
#define PF_GL_INSTALL(type, name) name = reinterpret_cast<type>(table[index++]);
  PF_GL_FUNCTIONS(PF_GL_INSTALL)
#undef PF_GL_INSTALL
}

}  // namespace

const std::array<const char*, GlFunctions::kCount>& GlFunctions::Names() {
#define PF_GL_NAME(type, name) #name,
  static const std::array<const char*, kCount> names = {PF_GL_FUNCTIONS(PF_GL_NAME)};
#undef PF_GL_NAME
  return names;
}

bool GlFunctions::Resolve(const GlProcResolver& resolve, std::array<void*, kCount>& table,
                          std::string& error) {
  // Clearing first means each early return leaves the caller's table all null. Addresses gather in
  // a local array and are copied over only once none is missing.
  table.fill(nullptr);
  if (!resolve) {
    error = "OpenGL functions cannot be looked up";
    return false;
  }
  std::array<void*, kCount> resolved{};
  const std::array<const char*, kCount>& names = Names();
  for (std::size_t i = 0; i < kCount; ++i) {
    resolved[i] = resolve(names[i]);
    if (resolved[i] == nullptr) {
      error = std::string("OpenGL function ") + names[i] + " is missing";
      return false;
    }
  }
  table = resolved;
  return true;
}

bool GlFunctions::Load(const GlProcResolver& resolve, std::string& error) {
  std::array<void*, kCount> table{};
  g_glFunctionsLoaded = Resolve(resolve, table, error);
  // A failed load leaves every pointer null rather than a mix of two drivers' addresses.
  GlFunctionsInstall(table);
  return g_glFunctionsLoaded;
}

bool GlFunctions::IsLoaded() {
  return g_glFunctionsLoaded;
}

}  // namespace engine::gl
