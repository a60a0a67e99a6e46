/*
 * Tests how an asset database with deferred templates treats a template that another template's
 * field names: the field gets a pending Template at once, and the tree is built from the file on
 * first read. The fixture writes a holder and a part into a temporary folder, Open makes a
 * database over it, and Spawn loads the holder and returns what its m_spawn refers to. The tests
 * then read that template, load it by path, nest it or let the database go, and check the pending
 * flag, the tree and the error lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/engine/content/FieldShowcase.h"
#include "tests/support/EngineTest.h"

namespace {

// A holder template whose showcase field names "part"; the part has a root, a child and a
// showcase of its own.
constexpr const char* kDeferHolder =
    R"({"name": "Holder", "components": [{"type": "FieldShowcase", "m_spawn": {"asset": "part"}}]})";
// The root and Tip make an ObjectCount of 2. The 7 differs from m_count's default of 0, so finding
// it shows that the component was filled from this text.
constexpr const char* kDeferPart =
    R"({"name": "Part", "components": [{"type": "FieldShowcase", "m_count": 7}],
  "children": [{"name": "Tip"}]})";

class DeferredTemplateTest : public ::testing::Test {
 protected:
  /// Writes the holder and `part` text as "part.json" and opens the folder with deferred templates.
  std::unique_ptr<engine::AssetDatabase> Open(const std::string& part = kDeferPart, bool deferred = true) {
    m_dir.Write("content/holder.json", kDeferHolder);
    m_dir.Write("content/part.json", part);
    auto db = std::make_unique<engine::AssetDatabase>(Content());
    // Set before anything is loaded, so the holder's field is already resolved in the chosen mode.
    db->SetDeferredTemplates(deferred);
    return db;
  }
  std::string Content() const { return m_dir.Path() + "/content"; }
  /// The template the holder's field refers to.
  static std::shared_ptr<engine::Template> Spawn(engine::AssetDatabase& db) {
    auto holder = db.Load<engine::Template>("holder");
    if (!holder || holder->GetComponent<pftest::FieldShowcase>() == nullptr) {
      // ASSERT macros need a function returning void, so the failure is added by hand. A null
      // m_spawn is no failure here: the missing-file test expects Spawn to return one.
      ADD_FAILURE() << "the holder did not load";
      return nullptr;
    }
    return holder->GetComponent<pftest::FieldShowcase>()->m_spawn;
  }
  // Takes a copy, so the caller's list keeps its order; for checks where the order of the error
  // lines does not matter.
  static std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  // Kept by the fixture and not by Open, since a pending template's file may be read long after
  // Open has returned.
  pftest::TempDir m_dir;
};

TEST_F(DeferredTemplateTest, AReferencedTemplateWaitsUnderItsPathUntilFirstRead) {
  // Every way of reading the template builds it, and what it reads is the built tree.
  const std::vector<std::pair<const char*, std::function<void(const engine::Template&)>>> reads = {
      {"Root",
       [](const engine::Template& t) {
         // A fatal assertion leaves only this lambda; the checks after the read in the loop below
         // still run.
         ASSERT_NE(t.Root(), nullptr);
         EXPECT_EQ(t.Root()->GetName(), "Part");
       }},
      {"GetName", [](const engine::Template& t) { EXPECT_EQ(t.GetName(), "Part"); }},
      {"GetComponent",
       [](const engine::Template& t) {
         ASSERT_NE(t.GetComponent<pftest::FieldShowcase>(), nullptr);
         EXPECT_EQ(t.GetComponent<pftest::FieldShowcase>()->m_count, 7);
       }},
      {"ObjectCount", [](const engine::Template& t) { EXPECT_EQ(t.ObjectCount(), 2u); }},
  };
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    // A fresh database for each way of reading, because the first read ends the pending state for
    // good.
    auto db = Open();
    std::shared_ptr<engine::Template> spawn = Spawn(*db);
    ASSERT_TRUE(spawn);
    EXPECT_TRUE(spawn->IsPending());
    EXPECT_EQ(spawn->GetAssetPath(), "part");
    read(*spawn);
    EXPECT_FALSE(spawn->IsPending());
    // The tree is built into the object the holder already has. A second object under the path
    // would leave the field pointing at a different template.
    EXPECT_EQ(db->Load<engine::Template>("part"), spawn) << "the same template under its path";
    EXPECT_TRUE(db->Errors().empty()) << pftest::JoinLines(db->Errors());
  }
}

TEST_F(DeferredTemplateTest, LoadingByPathBuildsAPendingTemplateFirst) {
  auto db = Open();
  std::shared_ptr<engine::Template> spawn = Spawn(*db);
  ASSERT_TRUE(spawn && spawn->IsPending());
  std::shared_ptr<engine::Asset> loaded = db->Load("part");
  EXPECT_EQ(loaded, spawn);
  // Checked before Root, which would itself build the template and so hide a Load that did not.
  EXPECT_FALSE(spawn->IsPending());
  ASSERT_NE(spawn->Root(), nullptr);
  EXPECT_EQ(spawn->Root()->GetTransform().GetChildCount(), 1);
}

TEST_F(DeferredTemplateTest, WithoutTheModeReferencedTemplatesAreBuiltAtOnce) {
  auto db = Open(kDeferPart, false);
  std::shared_ptr<engine::Template> spawn = Spawn(*db);
  ASSERT_TRUE(spawn);
  // Comes before ObjectCount for the same reason: counting would build a pending template.
  EXPECT_FALSE(spawn->IsPending());
  EXPECT_EQ(spawn->ObjectCount(), 2u);
}

TEST_F(DeferredTemplateTest, ProblemsOfThePendingFileAreReportedWhenItIsBuilt) {
  auto db = Open(R"({"name": "Part", "components": [{"type": "NoSuchThing"}]})");
  std::shared_ptr<engine::Template> spawn = Spawn(*db);
  ASSERT_TRUE(spawn);
  EXPECT_TRUE(db->Errors().empty()) << "nothing read yet";
  // This read builds the file. The unknown component is reported, yet the rest of the template is
  // kept, so the name is still Part.
  EXPECT_EQ(spawn->GetName(), "Part");
  EXPECT_EQ(db->Errors(),
            std::vector<std::string>{
                "content/part.json: /components/0/type: unknown component type \"NoSuchThing\""});
}

TEST_F(DeferredTemplateTest, AFileThatIsNoTemplateBuildsEmptyWithTheEagerLines) {
  const std::string field = "content/holder.json: /components/0/m_spawn: ";
  struct Case {
    const char* name;
    const char* part;  // null: the file is gone by the time the template is read
    std::vector<std::string> errors;
  };
  // The first text is nine characters long, so its end is reported at column 10. A data asset
  // gives one line instead of two: its file reads well and only its kind is wrong for the field.
  const Case cases[] = {
      {"invalid JSON",
       R"({"name": )",
       {"content/part.json: /: invalid JSON at line 1, column 10: unexpected end of text",
        field + "cannot load asset \"part\" (see above)"}},
      {"not an object",
       "[1, 2]",
       {"content/part.json: /: expected an object", field + "cannot load asset \"part\" (see above)"}},
      {"a data asset",
       R"({"type": "PhysicMaterial"})",
       {field + "asset \"part\" is not of the expected kind"}},
      {"removed",
       nullptr,
       {"content/part.json: /: cannot open: No such file or directory",
        field + "cannot load asset \"part\" (see above)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = Open(c.part != nullptr ? c.part : kDeferPart);
    std::shared_ptr<engine::Template> spawn = Spawn(*db);
    ASSERT_TRUE(spawn && spawn->IsPending());
    // The file has to exist while the holder loads, or the field would get no template at all; it
    // is removed only once the template is pending.
    if (c.part == nullptr) {
      std::filesystem::remove(Content() + "/part.json");
    }
    // The first read makes the one attempt to build. The reads after it find an empty template and
    // must not report the errors again.
    EXPECT_EQ(spawn->Root(), nullptr);
    EXPECT_EQ(spawn->GetName(), "");
    EXPECT_EQ(spawn->ObjectCount(), 0u);
    EXPECT_FALSE(spawn->IsPending());
    EXPECT_EQ(Sorted(db->Errors()), Sorted(c.errors));
    EXPECT_EQ(db->Load("part"), spawn) << "still the one template under its path";
    EXPECT_EQ(db->Errors().size(), c.errors.size()) << "reported once";
  }
}

TEST_F(DeferredTemplateTest, AMissingFileIsAnErrorAtOnceAndLeavesTheFieldEmpty) {
  // Written without Open, which would put the part beside it.
  m_dir.Write("content/holder.json", kDeferHolder);
  engine::AssetDatabase db(Content());
  db.SetDeferredTemplates(true);
  EXPECT_FALSE(Spawn(db));
  // The part's own line comes first, as the holder's line points back to it with "see above".
  EXPECT_EQ(db.Errors(),
            (std::vector<std::string>{
                "content/part.json: /: no such asset file",
                "content/holder.json: /components/0/m_spawn: cannot load asset \"part\" (see above)"}));
}

TEST_F(DeferredTemplateTest, APendingTemplateOutlivingItsDatabaseReadsAsEmpty) {
  std::shared_ptr<engine::Template> spawn;
  {
    auto db = Open();
    spawn = Spawn(*db);
    ASSERT_TRUE(spawn && spawn->IsPending());
  }
  // Nothing has read the template, yet it no longer waits: the end of the database settles it as
  // empty, and the reads below must not reach for the database.
  EXPECT_FALSE(spawn->IsPending());
  EXPECT_EQ(spawn->Root(), nullptr);
  EXPECT_EQ(spawn->GetName(), "");
  EXPECT_EQ(spawn->GetComponent<pftest::FieldShowcase>(), nullptr);
  EXPECT_EQ(spawn->ObjectCount(), 0u);
}

TEST_F(DeferredTemplateTest, NestingBuildsThePendingTemplateAndStillRefusesCycles) {
  // "part" is pending through the holder's field when "nest" places an instance of it.
  {
    auto db = Open();
    std::shared_ptr<engine::Template> spawn = Spawn(*db);
    // Written after the database was opened and still expected to load, by which time the holder's
    // field has made "part" pending.
    m_dir.Write("content/nest.json",
                R"({"name": "Nest", "children": [{"template": "part", "name": "Copy"}]})");
    auto nest = db->Load<engine::Template>("nest");
    ASSERT_TRUE(nest && nest->Root() != nullptr);
    EXPECT_FALSE(spawn->IsPending());
    // Copy is the name given in nest.json and Tip comes from part.json, so finding this path shows
    // that the instance was made from the built part.
    EXPECT_NE(nest->Root()->GetTransform().Find("Copy/Tip"), nullptr);
    EXPECT_TRUE(db->Errors().empty()) << pftest::JoinLines(db->Errors());
  }
  // Built late, a template that contains itself (directly or through another) is caught as it is
  // when built at once.
  struct Case {
    const char* part;
    const char* other;
    std::string error;
  };
  // In the second case part places other, which places part again, so the error names other.json,
  // the file that closes the ring.
  const Case cases[] = {
      {R"({"name": "Part", "children": [{"template": "part"}]})", nullptr,
       "content/part.json: /children/0/template: template \"part\" would contain itself"},
      {R"({"name": "Part", "children": [{"template": "other"}]})",
       R"({"name": "Other", "children": [{"template": "part"}]})",
       "content/other.json: /children/0/template: template \"part\" would contain itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    if (c.other != nullptr) {
      m_dir.Write("content/other.json", c.other);
    }
    auto db = Open(c.part);
    std::shared_ptr<engine::Template> spawn = Spawn(*db);
    ASSERT_TRUE(spawn && spawn->IsPending());
    ASSERT_NE(spawn->Root(), nullptr);
    EXPECT_EQ(spawn->GetName(), "Part");
    ASSERT_FALSE(db->Errors().empty());
    // Only the first line is compared; the test leaves open whether more follow.
    EXPECT_EQ(db->Errors().front(), c.error);
  }
}

}  // namespace
