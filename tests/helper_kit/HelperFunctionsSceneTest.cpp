/*
 * Checks the drag tracking, tag search and recursive activation helpers, mostly on small object
 * trees. Two components bring engine callbacks into play: one counts its hooks and can destroy an
 * object while an activation walk is running, the other searches from its own Awake. One test
 * builds a template and looks at a copy of it. The tree tests share a hierarchy made in SetUp,
 * whose inactive branch separates all descendants from the active ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "helper_kit/HelperFunctions.h"
#include "tests/support/EngineTest.h"

namespace {

using HF = helperkit::HelperFunctions;

TEST(HelperFunctionsSceneTest, MouseDeltaFollowsOneDrag) {
  // Carries the drag state from call to call and belongs to the caller. Empty means no drag is
  // running, so the first held frame has nothing to subtract from.
  std::optional<engine::Vector2> last;
  EXPECT_EQ(HF::GetMouseDelta({10, 10}, true, last), engine::Vector2(0, 0)) << "first held frame";
  // (13, 6) minus the stored (10, 10) gives (3, -4); each held call then stores its own position
  // for the next.
  EXPECT_EQ(HF::GetMouseDelta({13, 6}, true, last), engine::Vector2(3, -4));
  EXPECT_EQ(HF::GetMouseDelta({13, 6}, true, last), engine::Vector2(0, 0));
  EXPECT_EQ(HF::GetMouseDelta({20, 6}, true, last), engine::Vector2(7, 0));
  EXPECT_EQ(HF::GetMouseDelta({50, 50}, false, last), engine::Vector2(0, 0));
  EXPECT_FALSE(last.has_value()) << "releasing forgets the position";
  // Had (20, 6) survived the release, this would jump by (40, 44).
  EXPECT_EQ(HF::GetMouseDelta({60, 50}, true, last), engine::Vector2(0, 0)) << "a new drag starts fresh";
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(*last, engine::Vector2(60, 50));
}

/// Counts its enable and disable hooks; optionally destroys a sibling when enabled.
class SceneTestProbe : public engine::Component {
  PF_COMPONENT(SceneTestProbe, engine::Component)

 public:
  void OnEnable() override {
    ++m_enables;
    // With no victim set, or one already destroyed, Get() yields null and only the count changes.
    // DestroyImmediate acts at once, so the sibling disappears while the walk that caused this
    // enable is still running.
    if (auto* victim = m_destroyOnEnable.Get()) {
      engine::DestroyImmediate(victim);
    }
  }
  void OnDisable() override { ++m_disables; }

  int m_enables = 0;
  int m_disables = 0;
  engine::Ref<engine::GameObject> m_destroyOnEnable;
};

PF_DEFINE_COMPONENT(SceneTestProbe) {}

/// Runs a tag search below its object in its Awake and keeps the names found.
class SceneTestTagSeeker : public engine::Component {
  PF_COMPONENT(SceneTestTagSeeker, engine::Component)

 public:
  // Passing false leaves out inactive objects, so the result depends on how children that have yet
  // to wake are judged.
  void Awake() override {
    for (const engine::GameObject* found : helperkit::HelperFunctions::FindObjectsWithTagWithinChildren(
             GetGameObject(), "PlayerSpawn", false)) {
      m_found.push_back(found->GetName());
    }
  }

  std::vector<std::string> m_found;
};

PF_DEFINE_COMPONENT(SceneTestTagSeeker) {}

class HelperFunctionsSceneAwakeTest : public pftest::EngineTest {};

TEST_F(HelperFunctionsSceneAwakeTest, ATagSearchInAwakeSeesTheSwitchedOnChildrenWakingAfterIt) {
  engine::Template templ;
  engine::GameObject* root = templ.Own(engine::GameObject::CreatePrototype("Level"));
  // The seeker sits on the root, above every object it should find.
  root->AddComponent<SceneTestTagSeeker>();
  engine::GameObject* parent = root;
  // Only a switched-on child becomes the next parent: "On" goes below "Level", "Off" below "On",
  // and "Nested" also below "On" because "Off" was passed over.
  for (const char* name : {"On", "Off", "Nested"}) {
    engine::GameObject* child = templ.Own(engine::GameObject::CreatePrototype(name));
    child->SetTag("PlayerSpawn");
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    if (std::string(name) == "Off") {
      child->SetActive(false);
    } else {
      parent = child;
    }
  }
  engine::GameObject* made = engine::Instantiate(templ);
  // "Nested" sits below "On"; "Off" is switched off.
  EXPECT_EQ(made->GetComponent<SceneTestTagSeeker>()->m_found, (std::vector<std::string>{"On", "Nested"}));
}

/// root
///   a (Obstacle)
///     a1 (Obstacle, inactive)
///       a1x (Obstacle)
///     a2 (Player)
///   b (Obstacle)
class HelperFunctionsSceneTreeTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_root = engine::GameObject::Create("root");
    // The root carries the searched tag too, so a walk that wrongly included its starting object
    // would show up.
    m_root->SetTag("Obstacle");
    m_a = Child(m_root, "a", "Obstacle");
    m_a1 = Child(m_a, "a1", "Obstacle");
    m_a1x = Child(m_a1, "a1x", "Obstacle");
    m_a2 = Child(m_a, "a2", "Player");
    m_b = Child(m_root, "b", "Obstacle");
    // Only a1's own flag goes off. a1x keeps its flag but is inactive in the hierarchy, so
    // searches for active objects must drop both.
    m_a1->SetActive(false);
  }

  // The expected walk order relies on siblings keeping the order in which SetUp makes these calls.
  static engine::GameObject* Child(engine::GameObject* parent, const char* name, const char* tag) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->SetTag(tag);
    child->GetTransform().SetParent(&parent->GetTransform());
    return child;
  }

  static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* object : objects) {
      names.push_back(object->GetName());
    }
    return names;
  }

  engine::GameObject* m_root = nullptr;
  engine::GameObject* m_a = nullptr;
  engine::GameObject* m_a1 = nullptr;
  engine::GameObject* m_a1x = nullptr;
  engine::GameObject* m_a2 = nullptr;
  engine::GameObject* m_b = nullptr;
};

TEST_F(HelperFunctionsSceneTreeTest, TagSearchesWalkDescendantsPreOrder) {
  using Names = std::vector<std::string>;
  // The this-> is needed because the local alias Names hides the fixture's function of that name.
  EXPECT_EQ(this->Names(HF::FindObjectsWithTagWithinChildren(*m_root, "Obstacle", true)),
            (Names{"a", "a1", "a1x", "b"}))
      << "the root itself is not part of the walk";
  EXPECT_EQ(this->Names(HF::FindObjectsWithTagWithinChildren(*m_root, "Obstacle", false)), (Names{"a", "b"}))
      << "objects inactive in the hierarchy are skipped unless asked for";
  EXPECT_EQ(this->Names(HF::FindObjectsWithTagWithinChildren(*m_a, "Player", false)), (Names{"a2"}));
  EXPECT_TRUE(HF::FindObjectsWithTagWithinChildren(*m_root, "Finish", true).empty());

  EXPECT_EQ(HF::FindObjectWithTagWithinChildren(*m_root, "Obstacle", false), m_a);
  EXPECT_EQ(HF::FindObjectWithTagWithinChildren(*m_a, "Obstacle", true), m_a1);
  // Nothing is left below a: a1 is off, a1x is below it, and a2 has another tag.
  EXPECT_EQ(HF::FindObjectWithTagWithinChildren(*m_a, "Obstacle", false), nullptr);
  EXPECT_EQ(HF::FindObjectWithTagWithinChildren(*m_b, "Obstacle", true), nullptr);

  // The list is both input and output: the root entry must stay in front, and a itself is not
  // added although its tag matches.
  std::vector<engine::GameObject*> list = {m_root};
  HF::FindChildrenByTag(list, m_a->GetTransform(), "Obstacle", true);
  EXPECT_EQ(this->Names(list), (Names{"root", "a1", "a1x"})) << "results are appended";
}

TEST_F(HelperFunctionsSceneTreeTest, SetActiveRecursivelyReachesEveryDescendant) {
  // a1 is off, so a1x is inactive in the hierarchy and the new probe does not wake yet.
  auto* probe = m_a1x->AddComponent<SceneTestProbe>();
  HF::SetActiveRecursivelyExt(*m_root, false);
  for (engine::GameObject* object : {m_root, m_a, m_a1, m_a1x, m_a2, m_b}) {
    EXPECT_FALSE(object->IsActiveSelf()) << object->GetName();
  }
  // This sets the flags from a downwards, but the root above stays off, so nothing becomes active
  // in the hierarchy and no enable hook runs.
  HF::SetActiveRecursivelyExt(*m_a, true);
  EXPECT_FALSE(m_root->IsActiveSelf());
  EXPECT_TRUE(m_a1->IsActiveSelf()) << "the inactive child is switched on too";
  EXPECT_TRUE(m_a1x->IsActiveSelf());
  EXPECT_FALSE(m_a1x->IsActiveInHierarchy());
  EXPECT_EQ(probe->m_enables, 0) << "a probe that never woke has nothing to enable";
  // Now the whole chain of ancestors is on. The probe is enabled exactly once, even though a1x's
  // own flag was already set.
  HF::SetActiveRecursivelyExt(*m_root, true);
  EXPECT_TRUE(m_a1x->IsActiveInHierarchy());
  EXPECT_TRUE(m_b->IsActiveSelf());
  EXPECT_EQ(probe->m_enables, 1);
}

TEST_F(HelperFunctionsSceneTreeTest, SetActiveRecursivelySurvivesHooksThatDestroyChildren) {
  // Waking a's probe destroys a2, which comes after a1 in the walk of a's children.
  HF::SetActiveRecursivelyExt(*m_root, false);
  // Added while the whole tree is off, so OnEnable cannot run before its victim is set.
  auto* probe = m_a1->AddComponent<SceneTestProbe>();
  probe->m_destroyOnEnable = m_a2;
  // The raw m_a2 dangles after the destruction; the Ref turns null and can still be asked.
  engine::Ref<engine::GameObject> a2 = m_a2;
  HF::SetActiveRecursivelyExt(*m_root, true);
  EXPECT_EQ(a2.Get(), nullptr);
  EXPECT_EQ(probe->m_enables, 1);
  // b comes after a's whole subtree and was switched off itself, so this shows the walk went on to
  // the end.
  EXPECT_TRUE(m_b->IsActiveInHierarchy());
}

}  // namespace
