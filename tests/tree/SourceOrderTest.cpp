/*
 * Runs the three order checks twice, once on the project's own tree, where they must find nothing,
 * and once on a small tree written to a temporary folder, where they must report an exact list of
 * problems. The second run shows that a clean result on the real tree comes from checks that do
 * detect misplaced includes. A last test walks the lists of allowed pairs as a graph and fails if
 * following them leads back to a folder already on the way.
 */
#include "tests/tree/SourceOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using pftest::IncludeLine;
using pftest::SourceOrder;
using SourceOrderCheck = std::vector<std::string> (*)(const std::vector<IncludeLine>&);

// The name labels failures and is also the key into the expected problems of the small tree, so
// the two must stay equal.
struct NamedCheck {
  const char* name;
  SourceOrderCheck check;
};

const NamedCheck kSourceOrderChecks[] = {
    {"layers", &SourceOrder::CheckLayers},
    {"engine folders", &SourceOrder::CheckEngineFolders},
    {"outside headers", &SourceOrder::CheckOutsideHeaders},
};

// The project's own tree: every include in order. A failure names each include that is not.
TEST(SourceOrderTest, TheTreeKeepsItsOrder) {
  const std::vector<IncludeLine> includes = SourceOrder::Read(PF_SOURCE_DIR);
  // Without this floor a wrong root would give an empty list, and every check would pass on it.
  ASSERT_GT(includes.size(), 3000u) << "the tree's include lines were not read";
  for (const NamedCheck& c : kSourceOrderChecks) {
    EXPECT_EQ(c.check(includes), std::vector<std::string>{})
        << c.name << ": " << pftest::JoinLines(c.check(includes));
  }
}

// A small tree with one include of each kind out of order, beside includes that are in order:
// each check names exactly the ones out of order.
TEST(SourceOrderTest, EachCheckNamesTheIncludesOutOfOrder) {
  pftest::TempDir dir;
  // The second include goes from level 0 up to level 5.
  dir.Write("engine/time/Clock.cpp", "#include \"engine/time/Clock.h\"\n#include \"engine/app/Engine.h\"\n");
  // Both targets share level 4 with ui, but only (ui, render) is a listed pair; tween is listed in
  // the other direction.
  dir.Write("engine/ui/Image.cpp",
            "#include \"engine/render/Sprite.h\"\n#include \"engine/tween/Tween.h\"\n");
  // The spaces around the second '#' also exercise the parser.
  dir.Write("engine/render/Draw.cpp",
            "#include \"engine/ui/Canvas.h\"\n  #  include \"engine/render/gl/GlFunctions.h\"\n");
  dir.Write("engine/physics/World.cpp", "#include <vector>\n#include <btBulletDynamicsCommon.h>\n");
  dir.Write("engine/physics/bullet/Backend.cpp",
            "#include <btBulletDynamicsCommon.h>\n#include \"engine/physics/World.h\"\n"
            "#include \"engine/app/Engine.h\"\n");
  dir.Write("engine/platform/sdl/Window.cpp",
            "#include <SDL.h>\n#include \"engine/input/IInputBackend.h\"\n#include "
            "\"engine/physics/bullet/X.h\"\n");
  // In order: this is the one pair listed between backends.
  dir.Write("engine/audio/sdl/Device.cpp", "#include \"engine/platform/sdl/SdlLibrary.h\"\n");
  // core is at level 0, yet this is reported because gadgets itself has no level.
  dir.Write("engine/gadgets/Gadget.h", "#include \"engine/core/Log.h\"\n");
  dir.Write("helper_kit/Pool.cpp", "#include \"engine/core/Log.h\"\n#include \"game/Player.h\"\n");
  // The game is outside the engine, so its folder rules do not apply, but the check of outside
  // headers covers it as well.
  dir.Write("game/Player.cpp", "#include \"tests/support/EngineTest.h\"\n#include <GL/glcorearb.h>\n");
  // Both are in order: app is the highest layer and may name a backend.
  dir.Write("app/Main.cpp", "#include \"game/Player.h\"\n#include \"engine/platform/sdl/Window.h\"\n");

  const std::vector<IncludeLine> includes = SourceOrder::Read(dir.Path());
  // Confirms that each include written above was read, including the in-order ones, before the
  // problems are compared.
  ASSERT_EQ(includes.size(), 22u);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"layers",
       {"game/Player.cpp:1: includes tests/support/EngineTest.h: outside the layers (name the header from "
        "the "
        "root)",
        "helper_kit/Pool.cpp:2: includes game/Player.h: helper_kit sits below game"}},
      {"engine folders",
       {"engine/gadgets/Gadget.h:1: includes engine/core/Log.h: engine/gadgets has no level in the engine's "
        "order",
        "engine/physics/bullet/Backend.cpp:3: includes engine/app/Engine.h: backends do not include the "
        "engine's "
        "app",
        "engine/platform/sdl/Window.cpp:3: includes engine/physics/bullet/X.h: backend platform/sdl may not "
        "include backend physics/bullet",
        "engine/render/Draw.cpp:1: includes engine/ui/Canvas.h: engine/render and engine/ui share a level "
        "and "
        "this include is not allowed",
        "engine/render/Draw.cpp:2: includes engine/render/gl/GlFunctions.h: only the program chooses "
        "backends; "
        "nothing in the engine includes them",
        "engine/time/Clock.cpp:2: includes engine/app/Engine.h: engine/time sits below engine/app",
        "engine/ui/Image.cpp:2: includes engine/tween/Tween.h: engine/ui and engine/tween share a level and "
        "this "
        "include is not allowed"}},
      {"outside headers",
       {"engine/physics/World.cpp:2: includes btBulletDynamicsCommon.h: Bullet headers belong in "
        "engine/<module>/bullet/",
        "game/Player.cpp:2: includes GL/glcorearb.h: OpenGL headers belong in engine/<module>/gl/"}},
  };
  for (const NamedCheck& c : kSourceOrderChecks) {
    std::vector<std::string> found = c.check(includes);
    // Sorted as text, so the expected lists above have to be in text order too.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected.at(c.name)) << c.name << ": " << pftest::JoinLines(found);
  }
}

// The includes allowed within a level, and between backends, must not make a loop: otherwise
// the folders of a level would not have an order among themselves.
TEST(SourceOrderTest, TheAllowedIncludesFormNoLoop) {
  for (const auto* allowed : {&SourceOrder::SameLevelIncludes(), &SourceOrder::BackendIncludes()}) {
    std::map<std::string, std::vector<std::string>> next;
    for (const auto& [from, to] : *allowed) {
      next[from].push_back(to);
    }
    // Folders already entered. Shared by all starting points of one list, so that a folder walked
    // once is not walked again.
    std::set<std::string> done;
    // The folders between the starting point and the current one; meeting one of them again is a
    // loop.
    std::set<std::string> onPath;
    std::function<bool(const std::string&)> loops = [&](const std::string& folder) {
      // Must come before the test of done, since a folder on the path is in done as well and would
      // be taken for finished.
      if (onPath.count(folder) != 0) {
        return true;
      }
      // Reached before by another way, which is no loop: tween leads to ui both directly and
      // through anim.
      if (!done.insert(folder).second) {
        return false;
      }
      onPath.insert(folder);
      // A folder with no includes of its own gets an empty entry here. Adding entries to a
      // std::map leaves references to others valid, so the recursion does not disturb this loop.
      for (const std::string& to : next[folder]) {
        if (loops(to)) {
          return true;
        }
      }
      // Leaving the folder takes it off the path but keeps it in done.
      onPath.erase(folder);
      return false;
    };
    // Starts from each pair's first folder, because the graph need not be connected: time leads to
    // core and to nothing else.
    for (const auto& [from, to] : *allowed) {
      EXPECT_FALSE(loops(from)) << "through " << from;
    }
  }
}

}  // namespace
