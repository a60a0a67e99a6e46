/*
 * Tests the headless level simulator, both in process through Simulate and through the command
 * line with RunPratfall. The in-process attempts go through SimTestPlay, which gives them all one
 * shared, already loaded set of content and expects success. The command line tests cover
 * arguments, exit codes and JSON text, and those that need faulty or altered content work on a
 * temporary copy. Measurements missing from the report, such as the driver's distance from its
 * seat, are taken by an onFrame callback during the attempt. Several tests name levels by index,
 * because the kind of input depends on the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Sim.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

namespace {

std::string SimTestContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

/// The shipped content, loaded and checked once for every attempt of the suite.
const std::shared_ptr<engine::AssetDatabase>& SimTestAssets() {
  // A local static is filled on the first call and kept until the process ends, so loading is paid
  // for once. The attempts share this one database, so a test that wants different content has to
  // use its own copy of the folder.
  static const std::shared_ptr<engine::AssetDatabase> assets = [] {
    engine::LogCapture quiet;
    auto loaded = std::make_shared<engine::AssetDatabase>(SimTestContent());
    loaded->LoadAll();
    return loaded;
  }();
  return assets;
}

/// Number of levels in the game scene's level list (0 when the content cannot say).
int SimTestLevelCount() {
  // This also runs while the parameterized tests are being registered, before any test body, so it
  // reports trouble by returning 0 and not through an assertion.
  const auto& assets = SimTestAssets();
  const auto& scenes = assets->Project().Scenes();
  // The game scene is the second in the project's list, so at least two scenes are needed before
  // index 1 may be read.
  auto scene = scenes.size() > 1 ? assets->Load<engine::Template>(scenes[1]) : nullptr;
  if (!scene || scene->Root() == nullptr) {
    return 0;
  }
  const engine::Transform& root = scene->Root()->GetTransform();
  // Looks at the direct children of the root and takes the first that carries the level list. A
  // list placed deeper in the scene would not be found, and the count would be 0.
  for (int i = 0; i < root.GetChildCount(); ++i) {
    if (auto* levels = root.GetChild(i)->GetGameObject().GetComponent<helperkit::ScenePrefabManager>()) {
      return levels->SceneCount();
    }
  }
  return 0;
}

// Takes the options by value because it overwrites two of them: whatever content folder or assets
// the caller set are replaced by the shared ones.
pratfall::Sim::Report SimTestPlay(pratfall::Sim::Options options) {
  options.contentDir = SimTestContent();
  options.assets = SimTestAssets();
  pratfall::Sim::Report report;
  std::vector<std::string> errors;
  engine::LogCapture quiet;
  // A failed attempt is recorded but does not stop the test, which then gets the report as
  // Simulate left it. The check for an empty list keeps front() from being called on one.
  EXPECT_EQ(pratfall::Sim::Simulate(options, report, errors), 0) << (errors.empty() ? "" : errors.front());
  return report;
}

// Shorthand for levels played by a push; everything else stays at its default.
pratfall::Sim::Report SimTestPlay(int level, const std::string& aim, float power) {
  pratfall::Sim::Options options;
  options.level = level;
  options.aimPart = aim;
  options.power = power;
  return SimTestPlay(options);
}

TEST(SimTest, ShippedContentLoadsWithoutErrors) {
  // The text after << is evaluated only when the check fails, which is when there is at least one
  // error for front() to return.
  EXPECT_TRUE(SimTestAssets()->Errors().empty()) << SimTestAssets()->Errors().front();
  // An empty level list would leave the camera test without any instance to run, so the minimum is
  // checked here. It also covers the fixed level indices used below, the highest being 12.
  EXPECT_GE(SimTestLevelCount(), 15);
}

// The level camera keeps the dummy in view through the whole fall, on a landscape and on a
// portrait screen: weak and strong pushes at three aims, driving to both sides and straight on,
// early and late releases.
class SimViewTest : public testing::TestWithParam<int> {};

TEST_P(SimViewTest, TheCameraKeepsTheTorsoInView) {
  const int level = GetParam();
  struct View {
    int width;
    int height;
  };
  for (const View view : {View{1280, 720}, View{720, 1280}}) {
    const std::string size = std::to_string(view.width) + "x" + std::to_string(view.height);
    pratfall::Sim::Options base;
    base.level = level;
    base.viewWidth = view.width;
    base.viewHeight = view.height;
    // A first attempt with default input tells how the level is played, and that decides which
    // inputs are varied below.
    const pratfall::Sim::Report plain = SimTestPlay(base);
    std::vector<pratfall::Sim::Options> grid;
    if (plain.inputType == "Default") {
      for (const char* aim : {"torso", "head", "pelvis"}) {
        for (float power : {0.1f, 0.9f}) {
          // Each entry starts as a copy of base, so level and screen size carry over. Three aims
          // at two powers give 6 attempts; with the plain one that is 7 per screen shape and 14
          // per level.
          grid.push_back(base);
          grid.back().aimPart = aim;
          grid.back().power = power;
        }
      }
    } else if (plain.inputType == "DriveVehicle") {
      for (float steer : {-8.0f, 0.0f, 8.0f}) {
        grid.push_back(base);
        grid.back().steer = steer;
      }
    } else {
      // Reached for any input type that is neither of the two above, so a new type would be tried
      // with release times until it gets a branch of its own.
      for (float releaseAt : {0.5f, 1.5f, 2.5f}) {
        grid.push_back(base);
        grid.back().releaseAt = releaseAt;
      }
    }
    for (const pratfall::Sim::Options& options : grid) {
      const pratfall::Sim::Report report = SimTestPlay(options);
      // Checked before the view: an attempt in which nobody was pushed says nothing about the
      // camera following a fall.
      ASSERT_TRUE(report.pushed) << size << ": " << pratfall::Sim::ToJson(report);
      // Must be an ASSERT, because the value is dereferenced two checks later.
      ASSERT_TRUE(report.torsoInView.has_value()) << size << ": " << pratfall::Sim::ToJson(report);
      // Keeps the share from resting on a handful of frames, where a single one would weigh too
      // much.
      EXPECT_GT(report.viewFrames, 30) << size << ": " << pratfall::Sim::ToJson(report);
      EXPECT_GE(*report.torsoInView, 0.97) << size << ": " << pratfall::Sim::ToJson(report);
    }
  }
}

// Range leaves out its end, so the indices run from 0 to the count less one.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, SimViewTest, testing::Range(0, SimTestLevelCount()),
                         [](const testing::TestParamInfo<int>& instance) {
                           // Counts from one to match the level names: index 8, for example,
                           // becomes Level9, which the content calls Level_09.
                           return "Level" + std::to_string(instance.param + 1);
                         });

// The view measure counts a point only inside the central 90 % and in front of the camera: a
// point behind the camera projects through the centre too, mirrored.
TEST(SimTest, TheCentralViewLeavesOutTheMarginsAndWhatIsBehind) {
  struct Case {
    float x, y, z;
    bool inside;
  };
  // The margins are 5 % on each side and their edges count as inside: 0.05 and 0.95 pass, 0.04 and
  // 0.96 do not. The last argument of the call is the nearest depth allowed, 0.3, so a centred
  // point at depth 0.2 is refused, as is one at -10.
  const Case cases[] = {
      {0.5f, 0.5f, 10.0f, true},   {0.05f, 0.95f, 10.0f, true}, {0.04f, 0.5f, 10.0f, false},
      {0.5f, 0.96f, 10.0f, false}, {0.5f, 0.5f, 0.2f, false},   {0.5f, 0.5f, -10.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pratfall::Sim::InCentralView(c.x, c.y, c.z, 0.3f), c.inside)
        << c.x << ", " << c.y << ", " << c.z;
  }
}

TEST(SimTest, SameArgumentsGiveTheSameReport) {
  const pratfall::Sim::Report a = SimTestPlay(0, "head", 1.0f);
  const pratfall::Sim::Report b = SimTestPlay(0, "head", 1.0f);
  // Comparing the JSON covers every printed field at once. The checks that follow make sure the
  // two equal reports describe an attempt in which something happened.
  EXPECT_EQ(pratfall::Sim::ToJson(a), pratfall::Sim::ToJson(b));
  EXPECT_GT(a.score, 0);
  EXPECT_GT(a.impactsLow + a.impactsMedium + a.impactsBreak, 0);
  EXPECT_GT(a.frames, 0);
  // Time is derived from the frame count at 60 frames a second, so 90 frames would give exactly
  // 1.5 s.
  EXPECT_DOUBLE_EQ(a.seconds, static_cast<double>(a.frames) / 60.0);
}

// A tumbling ragdoll is chaotic, so one weak push may still land luckily: taken over the three
// aims, full-power pushes score more than the weakest ones.
TEST(SimTest, ThePushPowerChangesTheAttempt) {
  int weakTotal = 0;
  int strongTotal = 0;
  for (const char* aim : {"torso", "head", "pelvis"}) {
    const pratfall::Sim::Report weak = SimTestPlay(0, aim, 0.1f);
    const pratfall::Sim::Report strong = SimTestPlay(0, aim, 1.0f);
    // For a single aim the reports merely have to differ. Which push scores more is judged on the
    // totals.
    EXPECT_NE(pratfall::Sim::ToJson(weak), pratfall::Sim::ToJson(strong)) << aim;
    weakTotal += weak.score;
    strongTotal += strong.score;
  }
  EXPECT_GT(strongTotal, weakTotal);
}

TEST(SimTest, JsonReportIsOneLineWithEveryField) {
  std::string out;
  std::string err;
  // Goes through the command line and not SimTestPlay, so argument handling and printing are
  // covered too.
  ASSERT_EQ(pftest::RunPratfall({"sim", "--level", "0", "--json"}, out, err), 0) << err;
  ASSERT_EQ(out.find('\n'), out.size() - 1);
  // Keys are matched with their quotes and colon. The first two also pin a value, while the others
  // leave theirs open because they depend on the attempt.
  for (const char* key : {"\"level\":0", "\"input_type\":\"Default\"", "\"result\":", "\"score\":",
                          "\"stars\":", "\"air_time_score\":", "\"impacts\":{\"low\":", "\"broken_parts\":[",
                          "\"coins\":", "\"score_decides\":", "\"travel\":", "\"seconds\":", "\"frames\":",
                          "\"torso_in_view\":", "\"torso_seen\":"}) {
    EXPECT_NE(out.find(key), std::string::npos) << key << " in " << out;
  }
}

// Another process's report line reads back as the same report; anything else is refused and
// leaves the report alone.
TEST(SimTest, AReportLineReadsBack) {
  const pratfall::Sim::Report played = SimTestPlay(2, "pelvis", 0.9f);
  pratfall::Sim::Report read;
  ASSERT_TRUE(pratfall::Sim::FromJson(pratfall::Sim::ToJson(played), read));
  // Compared as text, so each printed field has to survive the round trip. The two checks below
  // look at the fields themselves, which a fault shared by writing and reading could otherwise
  // hide.
  EXPECT_EQ(pratfall::Sim::ToJson(read), pratfall::Sim::ToJson(played));
  EXPECT_EQ(read.brokenParts, played.brokenParts);
  EXPECT_GT(read.travel, 0.0);

  const std::string line = pratfall::Sim::ToJson(played);
  // The last two entries edit a good line so that it stays valid JSON and is wrong in one field.
  // Each replaced key is 8 characters long with its punctuation. In the first, "many" becomes the
  // score and the old number moves to a new key x. The opening quote in the search keeps it from
  // matching inside "air_time_score".
  const std::vector<std::string> bad = {
      "",
      "not json",
      "[1, 2]",
      line.substr(0, line.size() / 2),
      // A field of the wrong kind, and a missing one.
      std::string(line).replace(line.find("\"score\":"), 8, "\"score\":\"many\",\"x\":"),
      std::string(line).replace(line.find("\"travel\""), 8, "\"trip\""),
  };
  for (const std::string& text : bad) {
    pratfall::Sim::Report untouched;
    // A marker that differs from the default score: if FromJson cleared or partly filled the
    // report before refusing the line, the 7 would be lost.
    untouched.score = 7;
    EXPECT_FALSE(pratfall::Sim::FromJson(text, untouched)) << text;
    EXPECT_EQ(untouched.score, 7) << text;
  }
}

TEST(SimTest, BadArgumentsExitWithTwo) {
  // Indices start at 0, so the level count itself is the first index that must be refused.
  const std::string past = std::to_string(SimTestLevelCount());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Messages are looked for inside the error text, so a case may give just the part that
  // identifies it. Steering and release times are refused on levels played another way, hence the
  // different level indices. The "nan" case matters because NaN compares false with both limits: a
  // test for "below -100 or above 100" alone would let it through.
  const std::vector<Case> cases = {
      {{"sim", "--level", past}, "--level takes a level index from 0 to"},
      {{"sim", "--level", "-1"}, "--level takes a level index from 0 to"},
      {{"sim", "--level", "0", "--power", "1.5"}, "--power takes a push power from 0 to 1"},
      {{"sim", "--level", "0", "--aim-screen", "640"}, "--aim-screen takes X,Y"},
      {{"sim", "--level", "0", "--aim", "tail"}, "no body part \"tail\"; its parts are: "},
      {{"sim", "--level", "0", "--aim-screen", "5,5"}, "--aim-screen 5,5 misses the character"},
      {{"sim", "--level", "0", "--content-dir", "no-such-folder"}, "the content folder does not exist"},
      {{"sim", "--level", "0", "--skin", "10"}, "--skin takes the index of a character skin"},
      {{"sim", "--level", "0", "--skin", "999"}, "--skin takes the index of a character skin"},
      {{"sim"}, "--level is required"},
      {{"sim", "--level", "0", "--steer", "4"},
       "--steer steers the vehicle of a DriveVehicle level; level 0 (Level_01) is played Default"},
      {{"sim", "--level", "8", "--release-at", "1"},
       "--release-at times the release of a ClickToEject level; level 8 (Level_09) is played DriveVehicle"},
      {{"sim", "--level", "5", "--steer", "-2"},
       "--steer steers the vehicle of a DriveVehicle level; level 5 (Level_06) is played ClickToEject"},
      {{"sim", "--level", "8", "--steer", "101"},
       "--steer takes pixels of drag per physics step from -100 to 100"},
      {{"sim", "--level", "8", "--steer", "nan"}, "--steer takes pixels of drag per physics step"},
      {{"sim", "--level", "8", "--steer", "left"}, "--steer"},
      {{"sim", "--level", "5", "--release-at", "-0.5"}, "--release-at takes seconds after the start"},
      {{"sim", "--level", "5", "--release-at", "30"}, "--release-at takes seconds after the start"},
      {{"sim", "--level", "0", "--window", "720"}, "--window takes WxH"},
      {{"sim", "--level", "0", "--window", "8x8"}, "--window takes WxH"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string err;
    EXPECT_EQ(pftest::RunPratfall(c.args, out, err), 2) << c.args.back();
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args.back() << ": " << err;
  }
}

// The sim reads only the level it plays and the skins it wears: a fault elsewhere does not stop
// it, a fault there does, with the content's own lines.
TEST(SimTest, OnlyTheContentOfTheAttemptMustBuild) {
  struct Case {
    const char* file;  // under the content folder
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  // Well-formed JSON with an unknown component type, so the fault appears when the template is
  // built and not when the file is parsed.
  const std::string broken = R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})";
  // The level and the classic skin each appear twice, once in an attempt that uses the broken file
  // and once in one that does not. The arrow skin is needed although no argument names it, and the
  // win screen is not needed at all.
  const std::vector<Case> cases = {
      {"levels/level_03.json",
       {"--level", "2"},
       2,
       "content/levels/level_03.json: /components/0/type: unknown component type \"NoSuchThing\""},
      {"levels/level_03.json", {"--level", "0"}, 0, ""},
      {"characters/skin_classic.json",
       {"--level", "0"},
       2,
       "content/characters/skin_classic.json: /components/0/type: unknown component type \"NoSuchThing\""},
      {"characters/skin_classic.json", {"--level", "0", "--skin", "1"}, 0, ""},
      {"characters/skin_arrow.json",
       {"--level", "0"},
       2,
       "content/characters/skin_arrow.json: /components/0/type: unknown component type \"NoSuchThing\""},
      {"ui/win_screen.json", {"--level", "0"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.args.back());
    pftest::TempDir dir;
    // Each case gets a fresh copy, so one broken file never affects the next case and the source
    // content stays untouched. The copy has to be recursive because the content lies in
    // subfolders.
    std::filesystem::copy(SimTestContent(), dir.Path() + "/content",
                          std::filesystem::copy_options::recursive);
    dir.Write(std::string("content/") + c.file, broken);
    std::vector<std::string> args = {"sim", "--content-dir", dir.Path() + "/content", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out;
    std::string err;
    EXPECT_EQ(pftest::RunPratfall(args, out, err), c.code) << err;
    if (c.code == 0) {
      // Exit code 0 alone is not enough: the character must have been pushed and the error stream
      // must stay empty, so the unrelated fault is not even mentioned.
      EXPECT_NE(out.find("\"pushed\":true"), std::string::npos) << out;
      EXPECT_EQ(err, "");
    } else {
      // A refused attempt prints no partial report. The expected message is closed by a line
      // break, so nothing may follow it on its line.
      EXPECT_EQ(out, "");
      EXPECT_NE(err.find("pratfall: " + c.message + "\n"), std::string::npos) << err;
    }
  }
}

// While the cart drives, the dummy stays where its seat and foot rests hold it (a few
// centimetres give at most), however it is steered, until it is thrown out.
TEST(SimTest, TheDriverStaysInItsSeatUntilThrownOut) {
  for (float steer : {0.0f, 4.0f, -8.0f}) {
    SCOPED_TRACE("steer " + std::to_string(steer));
    float worst = 0.0f;
    int drivenFrames = 0;
    float startZ = 0.0f;
    float lastZ = 0.0f;
    pratfall::Sim::Options options;
    options.level = 8;
    options.steer = steer;
    // The callback holds references to the locals above, which is sound because it is used while
    // SimTestPlay runs and they outlive that call.
    options.onFrame = [&](const game::LevelManager& level) {
      // Skips frames before the drive and after the throw, when the dummy is free to leave its
      // seat.
      if (!level.IsDrivingVehicle()) {
        return;
      }
      for (const engine::Ref<engine::Joint>& ref :
           {level.m_playerJoint, level.m_jointLegL, level.m_jointLegR}) {
        const engine::Joint* joint = ref.Get();
        const engine::Rigidbody* held = joint != nullptr ? joint->GetConnectedBody() : nullptr;
        // Inside the callback an ASSERT ends this one frame and not the test. The attempt
        // continues with the failure recorded.
        ASSERT_NE(held, nullptr) << "every holding joint holds a body of the dummy";
        // The two anchors are given in the local space of different objects. Turned into world
        // space they coincide while the joint holds, so their distance is how far the body has
        // been pulled from its seat.
        const engine::Vector3 seat = joint->GetTransform().TransformPoint(joint->GetAnchor());
        const engine::Vector3 body = held->GetTransform().TransformPoint(joint->GetConnectedAnchor());
        worst = std::max(worst, (seat - body).Magnitude());
      }
      lastZ = level.m_playerJoint->GetTransform().GetPosition().z;
      // The counter is raised after the comparison, so the start position is taken in the first
      // driven frame alone.
      if (drivenFrames++ == 0) {
        startZ = lastZ;
      }
    };
    const pratfall::Sim::Report report = SimTestPlay(options);
    EXPECT_TRUE(report.pushed);
    // Straight on it hits the first obstacle after about two seconds and 15 m.
    EXPECT_GT(drivenFrames, 100) << "it drove for more than a second and a half";
    EXPECT_GT(lastZ - startZ, 12.0f) << "the cart drove down the track";
    EXPECT_LT(worst, 0.05f) << "a held body left its seat by " << worst << " m";
  }
}

// On the toy crane the moment of letting go decides where the dummy comes down.
TEST(SimTest, LettingGoLaterLandsElsewhere) {
  std::vector<engine::Vector3> rest;
  for (float at : {0.5f, 2.0f}) {
    // Overwritten in every frame that has a ragdoll, so after the attempt it holds the last
    // position seen.
    engine::Vector3 last;
    pratfall::Sim::Options options;
    options.level = 12;
    options.releaseAt = at;
    options.onFrame = [&](const game::LevelManager& level) {
      // Both the player and its ragdoll root may be absent in a frame. Such frames leave the
      // previous position in place.
      if (const game::Player* player = level.GetPlayer(); player != nullptr && player->m_ragdollRoot.Get()) {
        last = player->m_ragdollRoot->GetPosition();
      }
    };
    const pratfall::Sim::Report report = SimTestPlay(options);
    EXPECT_TRUE(report.pushed);
    // The attempt must have reached a result, or the last position could belong to a dummy still
    // on its way.
    EXPECT_NE(report.result, "undecided") << at;
    rest.push_back(last);
  }
  EXPECT_GT((rest[0] - rest[1]).Magnitude(), 1.0f) << "both came to rest near " << rest[0].z;
}

TEST(SimTest, ABadPartNameListsTheCharactersParts) {
  std::string out;
  std::string err;
  // "foot" is the beginning of two real part names and is still refused, so a name has to match in
  // full.
  ASSERT_EQ(pftest::RunPratfall({"sim", "--level", "0", "--aim", "foot"}, out, err), 2);
  EXPECT_EQ(out, "") << "no report for an attempt that never ran";
  for (const char* part : {"head", "torso", "pelvis", "foot_l", "foot_r"}) {
    // The leading space ties each name to the start of an entry in the printed list.
    EXPECT_NE(err.find(std::string(" ") + part), std::string::npos) << part << " in " << err;
  }
}

// The HUD counts stars while the score climbs, but only a won attempt earns them.
TEST(SimTest, ALostAttemptReportsNoStars) {
  pftest::TempDir dir;
  std::filesystem::copy(SimTestContent(), dir.Path() + "/content", std::filesystem::copy_options::recursive);
  const std::string level = dir.Path() + "/content/levels/level_01.json";
  std::ifstream in(level);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  // The search depends on how the level file is laid out: one space after the colon and a comma
  // after the value. The ASSERT below stops the test if the key is no longer written this way.
  const std::string key = "\"m_winConditionMinScore\": ";
  const size_t at = text.find(key);
  ASSERT_NE(at, std::string::npos);
  // Replaces the characters between the key and the next comma. With the key at 100, its length of
  // 26 and the comma at 130, the value starts at 126 and is 130 - 100 - 26 = 4 characters long.
  text.replace(at + key.size(), text.find(',', at) - at - key.size(), "100000000");
  dir.Write("content/levels/level_01.json", text);
  std::string out;
  std::string err;
  // Losing is an ordinary result of an attempt, so the exit code is still 0.
  ASSERT_EQ(pftest::RunPratfall({"sim", "--level", "0", "--content-dir", dir.Path() + "/content", "--json"},
                                out, err),
            0)
      << err;
  EXPECT_NE(out.find("\"result\":\"lost\""), std::string::npos) << out;
  // The score must not be zero; otherwise having no stars would prove nothing about the rule. The
  // quote before the key keeps "air_time_score" from matching.
  EXPECT_EQ(out.find("\"score\":0,"), std::string::npos) << "it scored: " << out;
  EXPECT_NE(out.find("\"stars\":0,"), std::string::npos) << out;
}

}  // namespace
