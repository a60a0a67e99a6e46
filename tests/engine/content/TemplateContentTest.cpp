/*
 * Checks how templates and other assets travel between JSON files and live objects. An
 * AssetDatabase is opened on a content folder, Load turns a path into an asset, and problems
 * gather in Errors(), which the tests compare as whole lists. The good path uses the showcase
 * folder in the source tree: load it, read the fields back, place instances, write it out and load
 * that text again. The failure tests build temporary folders instead, so broken files never touch
 * the samples. Tests that read through a pointer or an index mostly assert on it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateWriter.h"
#include "tests/engine/content/FieldShowcase.h"
#include "tests/support/EngineTest.h"

namespace {

// A small content folder of the engine's own types: the showcase samples and a project.
std::string ContentRoot() {
  // PF_SOURCE_DIR has to be a string the build supplies; with it the samples are found whatever
  // folder the tests are started from.
  return std::string(PF_SOURCE_DIR) + "/tests/engine/content/showcase";
}

std::string ErrorsText(const engine::AssetDatabase& db) {
  return pftest::JoinLines(db.Errors());
}

// Compares the loaded template with values fixed in samples/field_showcase, so a change to that
// sample has to be matched here. The root is read first, then the references into its children,
// then the template nested under Attached.
TEST(TemplateContentTest, ShowcaseLoadsEveryFieldKind) {
  engine::AssetDatabase db(ContentRoot());
  auto templ = db.Load<engine::Template>("samples/field_showcase");
  ASSERT_TRUE(templ);
  ASSERT_TRUE(db.Errors().empty()) << ErrorsText(db);
  engine::GameObject* root = templ->Root();
  EXPECT_EQ(templ->GetName(), "FieldShowcase");
  EXPECT_EQ(root->GetTag(), "Obstacle");
  EXPECT_EQ(root->GetTransform().GetLocalPosition(), engine::Vector3(1, 2, 3));
  // The angle gets a tolerance of a thousandth of a degree, while the position above is compared
  // exactly because 1, 2 and 3 have exact float values.
  EXPECT_NEAR(root->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
  auto* s = root->GetComponent<pftest::FieldShowcase>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->m_flag);
  EXPECT_EQ(s->m_count, 42);
  // This is 2^53 + 1, the first whole number a double cannot hold. A reader that passed integers
  // through a double would give 9007199254740992 and fail here.
  EXPECT_EQ(s->m_bigCount, 9007199254740993LL);
  EXPECT_EQ(s->m_speed, 2.5f);
  // Exact on purpose: 0.1 narrowed to float and widened again is about 0.1000000015, so this fails
  // if the value passes through a float on its way.
  EXPECT_EQ(s->m_precise, 0.1);
  EXPECT_EQ(s->m_kind, pftest::ShowcaseKind::Fancy);
  EXPECT_EQ(s->m_corners.w, 4.0f);
  // A channel of 128 out of 255 is about 0.50196, not 0.5, and the tolerance is small enough to
  // tell the two apart.
  EXPECT_NEAR(s->m_tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(s->m_tint.a, 128.0f / 255.0f, 1e-6f);
  // Bits 0 and 8 make 1 + 256 = 257. Each bit is a layer index, so the mask depends on the order
  // of the layers in the project file.
  EXPECT_EQ(s->m_mask.value, (1 << 0) | (1 << 8));
  // Arm is the anchor for the three references below: its first child as an object, its own
  // transform, and its showcase component. They resolve even though Arm is inactive and its
  // component is disabled.
  engine::GameObject* arm = &root->GetTransform().Find("Arm")->GetGameObject();
  EXPECT_EQ(s->m_target.Get(), &arm->GetTransform().GetChild(0)->GetGameObject());
  EXPECT_EQ(s->m_targetTransform.Get(), &arm->GetTransform());
  EXPECT_EQ(s->m_partner.Get(), arm->GetComponent<pftest::FieldShowcase>());
  EXPECT_FALSE(arm->IsActiveSelf());
  EXPECT_FALSE(arm->GetComponent<pftest::FieldShowcase>()->IsEnabled());
  EXPECT_TRUE(s->m_data);
  ASSERT_TRUE(s->m_spawn);
  EXPECT_EQ(s->m_spawn->GetName(), "Part");
  EXPECT_EQ(s->m_weights, (std::vector<float>{0.25f, 0.75f}));
  ASSERT_EQ(s->m_entries.size(), 2u);
  EXPECT_EQ(s->m_entries[0].target.Get(), arm);
  EXPECT_EQ(s->m_entries[1].count, 2);
  EXPECT_EQ(s->m_single.label, "alone");
  // 0.5 at 0.25 and 1.0 at 0.5 lie on one line with a slope of 2.
  EXPECT_FLOAT_EQ(s->m_curve.Evaluate(0.25f), 0.5f) << "two-number keys run straight";
  EXPECT_FLOAT_EQ(s->m_curve.Evaluate(0.5f), 1.0f);

  // The nested instance: renamed, moved, its own reference kept, overrides applied.
  engine::Transform* attached = root->GetTransform().Find("Attached");
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(attached->GetLocalPosition(), engine::Vector3(0, 3, 0));
  auto* part = attached->GetGameObject().GetComponent<pftest::FieldShowcase>();
  EXPECT_EQ(part->m_count, 7);
  EXPECT_EQ(part->m_text, "a nested part");
  engine::Transform* tip = attached->Find("Tip");
  // The part's reference has to lead to the Tip below this instance, not to the one in the part's
  // own template.
  EXPECT_EQ(part->m_target.Get(), &tip->GetGameObject());
  EXPECT_EQ(tip->GetGameObject().GetTag(), "Obstacle");
  auto* added = tip->GetGameObject().GetComponent<pftest::FieldShowcase>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_target.Get(), &attached->GetGameObject()) << "override references start at the instance";
}

class TemplateInstanceTest : public pftest::EngineTest {};

// Places the same template twice and checks that each copy is closed in itself: references to
// objects lead into the copy, while references to assets still lead to the shared asset.
TEST_F(TemplateInstanceTest, InstancesPointReferencesAtTheirOwnObjects) {
  engine::AssetDatabase db(ContentRoot());
  auto templ = db.Load<engine::Template>("samples/field_showcase");
  ASSERT_TRUE(templ);
  engine::GameObject* a = engine::Instantiate(*templ);
  engine::GameObject* b =
      engine::Instantiate(*templ, engine::Vector3(10, 0, 0), engine::Quaternion::Identity());
  auto* sa = a->GetComponent<pftest::FieldShowcase>();
  auto* sb = b->GetComponent<pftest::FieldShowcase>();
  // Comparing the roots is enough to show which copy a target belongs to, however deep it sits.
  EXPECT_EQ(sa->m_target->GetTransform().GetRoot(), &a->GetTransform());
  EXPECT_EQ(sb->m_target->GetTransform().GetRoot(), &b->GetTransform());
  EXPECT_EQ(sb->m_entries[0].target->GetName(), "Arm") << "references inside records are remapped too";
  // Both targets are called Arm, so the name check alone would pass if the two copies shared one
  // object; the pointers have to differ as well.
  EXPECT_NE(sb->m_entries[0].target.Get(), sa->m_entries[0].target.Get());
  // The given position replaces the template's own (1, 2, 3); added to it, the result would be
  // (11, 2, 3).
  EXPECT_EQ(b->GetTransform().GetPosition(), engine::Vector3(10, 0, 0));
  EXPECT_FALSE(a->GetTransform().Find("Arm")->GetGameObject().IsActiveInHierarchy());
  EXPECT_EQ(sa->m_spawn, templ->GetComponent<pftest::FieldShowcase>()->m_spawn) << "assets are shared";
}

// Compares two texts rather than two object trees: the template is written, loaded from that text
// under another path, and written again. Whatever the reader drops or alters from the first text
// shows up as a difference in the second.
TEST(TemplateContentTest, WritingAndReadingBackGivesTheSameTemplate) {
  engine::AssetDatabase db(ContentRoot());
  auto templ = db.Load<engine::Template>("samples/field_showcase");
  ASSERT_TRUE(templ);
  std::string first = engine::WriteJson(engine::TemplateWriter::Write(*templ));

  // The second content folder holds just what the written template refers to, under the same asset
  // paths, because the text names assets by path.
  pftest::TempDir dir;
  // A layer's index is its place in the list: Default is 0 and PlayerRagdoll, after seven unnamed
  // entries, is 8, the two bits set in the showcase mask. The Obstacle tag must be declared too,
  // since an undeclared tag is an error.
  dir.Write(
      "content/project.json",
      engine::WriteJson(
          engine::ParseJson("{\"type\": \"ProjectSettings\", \"layers\": [\"Default\", \"\", \"\", "
                            "\"\", \"\", \"\", \"\", \"\", \"PlayerRagdoll\"], \"tags\": [\"Obstacle\"]}")
              .value()));
  dir.Write("content/samples/showcase_data.json", "{\"type\": \"ProjectSettings\"}");
  dir.Write("content/samples/showcase_part.json", "{\"name\": \"Part\"}");
  dir.Write("content/copy.json", first);
  engine::AssetDatabase copyDb(dir.Path() + "/content");
  auto copy = copyDb.Load<engine::Template>("copy");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copyDb.Errors().empty()) << ErrorsText(copyDb);
  std::string second = engine::WriteJson(engine::TemplateWriter::Write(*copy));
  EXPECT_EQ(first, second);
  // SetCurrent is static and so outlives both databases; the test ends with the first database's
  // project as the current one.
  engine::ProjectSettings::SetCurrent(db.ProjectShared());
}

// Each row is a broken template and the full list of errors it must give. Loading does not stop at
// the first problem, so most rows hold several independent mistakes.
TEST(TemplateContentTest, BadTemplatesReportEveryProblemWithFileAndPath) {
  struct Case {
    const char* json;
    std::vector<std::string> errors;
  };
  // The part after the file name is a JSON Pointer to the faulty value. Inside a key "~" is
  // written "~0" and "/" is written "~1", so the key "Tip/Gone~" appears as "Tip~1Gone~0". Text
  // that does not parse has no such place and gives line and column instead: in the last row the
  // "o" of oops is the 15th character.
  const Case cases[] = {
      {R"({"name": "x", "components": [{"type": "FieldShowcase", "m_count": "many", "m_speed": 1e100}]})",
       {"content/bad.json: /components/0/m_count: expected a whole number, found a string",
        "content/bad.json: /components/0/m_speed: number out of range"}},
      {R"({"name": "x", "components": [{"type": "NoSuchThing"}, {"type": "FieldShowcase", "m_nope": 1}]})",
       {"content/bad.json: /components/0/type: unknown component type \"NoSuchThing\"",
        "content/bad.json: /components/1/m_nope: unknown field of FieldShowcase"}},
      {R"({"name": "x", "layer": "Lava", "tag": "Hot", "colour": 1})",
       {"content/bad.json: /colour: unknown key of an object",
        "content/bad.json: /tag: unknown tag \"Hot\" (declare it in project.json)",
        "content/bad.json: /layer: unknown layer \"Lava\""}},
      {R"({"name": "x", "components": [{"type": "FieldShowcase", "m_kind": "Weird", "m_offset": [1, 2]}]})",
       {"content/bad.json: /components/0/m_kind: unknown member \"Weird\"; expected one of Plain, Fancy, "
        "Silly",
        "content/bad.json: /components/0/m_offset: expected an array of 3 numbers"}},
      {R"({"name": "x", "components": [{"type": "FieldShowcase", "m_target": {"ref": "Missing"},
          "m_partner": {"ref": "", "component": "Transform"}}]})",
       {"content/bad.json: /components/0/m_target: no object at \"Missing\" from the root of x",
        "content/bad.json: /components/0/m_partner: \"Transform\" is not a FieldShowcase"}},
      {R"({"name": "x", "components": [{"type": "FieldShowcase", "m_spawn": {"asset": "../outside"},
          "m_data": {"asset": "nowhere"}}]})",
       {"content/bad.json: /components/0/m_spawn: asset path \"../outside\" has an empty, '.' or '..' step",
        "content/nowhere.json: /: no such asset file",
        "content/bad.json: /components/0/m_data: cannot load asset \"nowhere\" (see above)"}},
      {R"({"name": "x", "children": [{"template": "bad"}]})",
       {"content/bad.json: /children/0/template: template \"bad\" would contain itself"}},
      {R"({"children": [{"name": ""}, 5]})",
       {"content/bad.json: /name: every object needs a non-empty name",
        "content/bad.json: /children/0/name: every object needs a non-empty name",
        "content/bad.json: /children/1: expected an object"}},
      {R"({"name": "x", "components": [{"type": "Transform"}, {"type": "Component"}]})",
       {"content/bad.json: /components/0/type: the transform is set with the object's \"transform\" key",
        "content/bad.json: /components/1/type: \"Component\" is abstract and cannot be placed"}},
      {R"({"name": "x", "components": [{"type": "FieldShowcase", "m_data": {"asset": "samples/field_showcase"}}]})",
       {"content/bad.json: /components/0/m_data: asset \"samples/field_showcase\" is not of the expected "
        "kind"}},
      {R"({"name": "x", "children": [{"template": "samples/showcase_part", "overrides": {"Nope": {}, "Tip/Gone~": {}, "Tip": {"components": {"FieldShowcase#3": {}}}}}]})",
       {"content/bad.json: /children/0/overrides/Nope: no object at this path in the template",
        "content/bad.json: /children/0/overrides/Tip~1Gone~0: no object at this path in the template",
        "content/bad.json: /children/0/overrides/Tip/components/FieldShowcase#3: the object has no such "
        "component"}},
      {R"({"name": "x", oops})",
       {"content/bad.json: /: invalid JSON at line 1, column 15: expected a member name in quotes"}},
  };
  for (const Case& c : cases) {
    pftest::TempDir dir;
    // The whole showcase is copied for each row because some rows refer to its samples. The broken
    // file is added next to them under the name bad, which the row about a template containing
    // itself relies on.
    std::filesystem::copy(ContentRoot(), dir.Path() + "/content", std::filesystem::copy_options::recursive);
    dir.Write("content/bad.json", c.json);
    engine::AssetDatabase db(dir.Path() + "/content");
    db.Load("bad");
    std::vector<std::string> errors = db.Errors();
    std::vector<std::string> expected = c.errors;
    // The order in which problems are found is not part of the test, so both lists are sorted.
    // Sorting keeps duplicates, so an error reported twice still fails.
    std::sort(errors.begin(), errors.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(errors, expected) << c.json;
  }
}

TEST(TemplateContentTest, ContentPathsNeverLeaveTheRoot) {
  // The last two entries look like file names until the extension is taken off: "levels/.json"
  // leaves an empty last step and "levels/..json" leaves a "." step, and both kinds are refused.
  const char* bad[] = {"../secret", "/etc/passwd", "a//b",         "a/./b",        "a\\b",
                       "",          "levels/..",   "levels/.json", "levels/..json"};
  for (const char* path : bad) {
    std::string out;
    std::string error;
    EXPECT_FALSE(engine::AssetDatabase::NormalizePath(path, out, error)) << path;
  }
  std::string out;
  std::string error;
  EXPECT_TRUE(engine::AssetDatabase::NormalizePath("levels/level_01.json", out, error));
  // The normalized form drops ".json", so an asset has the same path with or without the
  // extension.
  EXPECT_EQ(out, "levels/level_01");
}

// Loading opens a file without looking it up first, so what a failed open means is decided after
// it: whatever the kind's loader said, a file that is not there is reported as missing, once.
TEST(TemplateContentTest, AFileThatIsNotThereIsMissingWhateverItsKind) {
  pftest::TempDir dir;
  // A folder may carry the name of an asset file. It exists on disk but is no file, and it has to
  // be reported just like a missing one.
  std::filesystem::create_directories(dir.Path() + "/content/folder.png");
  std::filesystem::create_directories(dir.Path() + "/content/folder.json");
  struct Case {
    const char* path;
    const char* error;
  };
  // A path without an extension stands for a .json file, as the first and last rows show. An
  // extension of no known kind still gives the missing-file error.
  const Case cases[] = {
      {"nowhere", "content/nowhere.json: /: no such asset file"},
      {"sprites/nowhere.png", "content/sprites/nowhere.png: /: no such asset file"},
      {"audio/nowhere.wav", "content/audio/nowhere.wav: /: no such asset file"},
      {"odd/nowhere.xyz", "content/odd/nowhere.xyz: /: no such asset file"},
      {"folder.png", "content/folder.png: /: no such asset file"},
      {"folder", "content/folder.json: /: no such asset file"},
  };
  for (const Case& c : cases) {
    // A new database for each row keeps the errors of earlier rows out of the comparison.
    engine::AssetDatabase db(dir.Path() + "/content");
    EXPECT_EQ(db.Load(c.path), nullptr) << c.path;
    // The second attempt fails as well but must not add a second error, which the list of exactly
    // one entry below confirms.
    EXPECT_EQ(db.Load(c.path), nullptr) << c.path << " again";
    EXPECT_EQ(db.Errors(), std::vector<std::string>{c.error}) << c.path;
  }
}

TEST(TemplateContentTest, AnAssetOfAnotherKindIsReportedWithItsFile) {
  pftest::TempDir dir;
  dir.Write("content/materials/red.json", R"({"type": "Material", "m_name": "red", "m_shader": "Lit"})");
  engine::AssetDatabase db(dir.Path() + "/content");
  // The material is well formed, so the wrong kind is the one error. It names the material's own
  // file because no other asset asked for it; a mismatch met through a field names the field that
  // holds the reference.
  EXPECT_EQ(db.Load<engine::Template>("materials/red"), nullptr);
  EXPECT_EQ(db.Errors(),
            std::vector<std::string>{"content/materials/red.json: /: not an asset of the expected kind"});
}

// The showcase samples load with the engine's types alone. The game's content holds the game's
// types too and is checked by the app tests, which link every layer.
TEST(TemplateContentTest, TheSamplesHaveNoErrors) {
  engine::AssetDatabase db(ContentRoot());
  size_t files = 0;
  for (const std::string& path : db.ListAssets()) {
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (path.rfind("samples/", 0) == 0) {
      EXPECT_TRUE(db.Load(path)) << path;
      ++files;
    }
  }
  // Keeps the test from passing on an empty listing. The three samples named in these tests are
  // field_showcase, showcase_data and showcase_part.
  EXPECT_GE(files, 3u);
  EXPECT_TRUE(db.Errors().empty()) << ErrorsText(db);
}

}  // namespace
