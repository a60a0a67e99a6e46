# Shared build settings for every Pratfall target.

find_program(PRATFALL_CCACHE ccache)
if(PRATFALL_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${PRATFALL_CCACHE}")
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Warnings apply to our own code only; third-party headers come in as SYSTEM. Beyond -Wall and
# -Wextra: a name that hides another (-Wshadow), a class with virtual functions whose destructor is
# not virtual (-Wnon-virtual-dtor), an overload that hides a base's virtual function
# (-Woverloaded-virtual).
add_library(pf_warnings INTERFACE)
target_compile_options(pf_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# g++ 12 at -O3 reports overlapping copies inside std::string's own operator+ (GCC bug 105651);
# which translation units see it depends on the unity batches, so the false alarm is off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(pf_warnings INTERFACE -Wno-restrict)
endif()

add_library(pf_sanitize INTERFACE)
if(PRATFALL_SANITIZE)
  target_compile_options(pf_sanitize INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(pf_sanitize INTERFACE -fsanitize=address,undefined)
elseif(PRATFALL_FUZZ)
  # A fuzz build's layers carry the fuzzer's coverage and its sanitizers; the fuzz targets add
  # libFuzzer itself.
  target_compile_options(pf_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                               -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pf_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# Unity batches keep clean builds fast on small machines. Every .cpp must therefore be safe to
# concatenate with its neighbours: no file-scope `using namespace`, and helpers in anonymous
# namespaces named after their file.
function(pf_unity target)
  if(PRATFALL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

# pf_add_layer(NAME folder DEPS ...): a static library built from every .cpp under the folder.
# Layers register their component and asset types from static initialisers, so executables link
# them whole (pf_link_layers) and no registration is dropped by the linker.
function(pf_add_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # A layer with no sources yet is an interface over its dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} pf_sanitize)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} pf_sanitize PRIVATE pf_warnings)
  pf_unity(${name})
endfunction()

# Backend folders: each outside library's code (SDL, OpenGL, Bullet, Recast/Detour) sits in one, under the module
# whose interface it implements (engine/<module>/<library>/). They are not part of pf_engine.
set(PF_BACKEND_SOURCES "/engine/[a-z_]+/(sdl|gl|bullet|detour)/")

# pf_add_backend(NAME FOLDERS module/library ... DEPS ... PRIVATE_DEPS ...): a static library of the
# .cpp files under engine/<folder> for each folder. PRIVATE_DEPS carry the outside library, whose
# include paths then reach no one that links the backend. A backend compiles against the engine's
# headers but does not link pf_engine itself: every program links the engine whole (pf_link_layers),
# and naming it again after a backend would put its archive on the link line twice.
function(pf_add_backend name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} pf_sanitize PRIVATE ${ARG_PRIVATE_DEPS} pf_media_libs pf_warnings)
  pf_unity(${name})
endfunction()

# Links every layer up to and including `top` as whole archives.
function(pf_link_layers target)
  # Highest layer first, so each archive lands on the link line once, after everything that uses it
  # (an archive named twice with whole-archive would define its symbols twice).
  set(layers ${ARGN})
  list(REVERSE layers)
  foreach(layer IN LISTS layers)
    get_target_property(kind ${layer} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${target} PRIVATE ${layer})
    else()
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
      # The same layer also arrives plainly through other libraries' usage requirements (pf_app links
      # pf_game, which links down to pf_engine); CMake refuses the mix unless one feature is chosen.
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${layer} WHOLE_ARCHIVE)
    endif()
  endforeach()
endfunction()

# The layers in dependency order, lowest first.
set(PF_ALL_LAYERS pf_engine pf_helper_kit pf_ads pf_game)
