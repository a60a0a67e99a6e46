/*
 * Checks a pool that makes a fixed number of inactive copies of a template and lends them out
 * through handles. Acquiring places and activates the lowest free copy; freeing through the handle
 * or the pool switches it off and opens the slot again. Much of the code is about handles that
 * must not work: empty, altered, or left over from a lending that has ended. The last test covers
 * the pool taking back every copy by itself, on an event or a scene change. Init has to run before
 * copies can be lent.
 */
#include "helper_kit/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/ObjectHandle.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using helperkit::ObjectHandle;
using helperkit::ObjectPool;

/// A pool "Sparks" of `capacity` copies of a template "Spark" that is turned 90 degrees about y
/// and scaled by 2.
class ObjectPoolTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The event manager is static and outlives a test, so it is reset before and after each one to
    // keep listeners from leaking across.
    helperkit::EventManager::Reset();
    m_spark = std::make_shared<engine::Template>();
    GameObject* root = m_spark->Own(GameObject::CreatePrototype("Spark"));
    // Rotation and scale differ from the defaults, so a copy that lost the template's values can
    // be told apart.
    root->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    root->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  }
  void TearDown() override {
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }

  // The pool belongs to its object in the scene. Prefab and capacity are set before Init because
  // Init makes the copies from them; passing false for init leaves the pool empty for a test that
  // calls it itself.
  ObjectPool& MakePool(int capacity, bool init = true) {
    GameObject* object = GameObject::Create("Sparks");
    auto* pool = object->AddComponent<ObjectPool>();
    pool->m_prefab = m_spark;
    pool->m_capacity = capacity;
    if (init) {
      pool->Init();
    }
    return *pool;
  }
  // Lists the active flags in slot order. The pool must be initialised, since each slot's copy is
  // dereferenced unchecked.
  static std::vector<bool> ActiveCopies(const ObjectPool& pool) {
    std::vector<bool> active;
    for (int i = 0; i < pool.Capacity(); ++i) {
      active.push_back(pool.GetPooledObject(i)->IsActiveSelf());
    }
    return active;
  }

  std::shared_ptr<engine::Template> m_spark;
};

TEST_F(ObjectPoolTest, InitMakesInactiveCopiesUnderThePoolOnce) {
  ObjectPool& pool = MakePool(3, false);
  EXPECT_FALSE(pool.Initialized());
  pool.Init();
  EXPECT_TRUE(pool.Initialized());
  pool.Init();  // a second call does nothing
  // A second filling would have left six children.
  EXPECT_EQ(pool.GetTransform().GetChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = pool.GetPooledObject(i);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().GetParent(), &pool.GetTransform());
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_FALSE(pool.IsInUse(i));
  }
  // Valid slots run from 0 to 2; an index on either side yields null instead of reading outside
  // the list.
  EXPECT_EQ(pool.GetPooledObject(3), nullptr);
  EXPECT_EQ(pool.GetPooledObject(-1), nullptr);
}

TEST_F(ObjectPoolTest, AcquirePlacesTheLowestFreeCopyAndReusesFreedOnes) {
  ObjectPool& pool = MakePool(2);
  ObjectHandle first = pool.AcquireObject(Vector3(1, 2, 3));
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first.indexInPool, 0);
  EXPECT_EQ(first.pool.Get(), &pool);
  // Kept as a plain pointer because Free clears the handle, and the copy is still examined
  // afterwards.
  GameObject* copy = first.Get();
  ASSERT_EQ(copy, pool.GetPooledObject(0));
  EXPECT_TRUE(copy->IsActiveSelf());
  EXPECT_TRUE(pool.IsInUse(0));
  EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(1, 2, 3));
  // Without a rotation and scale the template's are used.
  EXPECT_LT(Quaternion::Angle(copy->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(copy->GetTransform().GetLocalScale(), Vector3(2, 2, 2));

  // Values passed in replace the template's and are not combined with them: the scale becomes
  // (0.5, 1, 1), not (1, 2, 2).
  ObjectHandle second =
      pool.AcquireObject(Vector3(-1, 0, 0), Quaternion::Euler(30, 0, 0), Vector3(0.5f, 1, 1));
  ASSERT_TRUE(second.IsValid());
  EXPECT_EQ(second.indexInPool, 1);
  EXPECT_LT(Quaternion::Angle(second.obj->GetTransform().GetRotation(), Quaternion::Euler(30, 0, 0)), 0.01f);
  EXPECT_EQ(second.obj->GetTransform().GetLocalScale(), Vector3(0.5f, 1, 1));

  // Returned: inactive and free; the next acquire lends the lowest free copy, the same object.
  first.Free();
  EXPECT_FALSE(copy->IsActiveSelf());
  EXPECT_FALSE(pool.IsInUse(0));
  EXPECT_FALSE(first.IsValid());
  // Free also wipes the caller's handle, so its fields no longer name the copy.
  EXPECT_EQ(first.obj.Get(), nullptr);
  EXPECT_EQ(first.pool.Get(), nullptr);
  EXPECT_EQ(first.indexInPool, -1);
  // Slot 1 is still lent, so slot 0 is the lowest free one, and the copy is moved to the new
  // position.
  ObjectHandle again = pool.AcquireObject(Vector3(5, 5, 5));
  EXPECT_EQ(again.indexInPool, 0);
  EXPECT_EQ(again.Get(), copy);
  EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(5, 5, 5));
}

TEST_F(ObjectPoolTest, AFullPoolWarnsAndLendsNothingWithoutGrowing) {
  ObjectPool& pool = MakePool(2);
  ObjectHandle a = pool.AcquireObject(Vector3::Zero());
  ObjectHandle b = pool.AcquireObject(Vector3::Zero());
  // Cleared so that the single line counted below can only come from the refused acquire.
  GetLog().Clear();
  ObjectHandle none = pool.AcquireObject(Vector3::Zero());
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_EQ(none.indexInPool, -1);
  // A refused handle still names the pool it was asked from, but no object and no slot.
  EXPECT_EQ(none.pool.Get(), &pool);
  ASSERT_EQ(GetLog().Lines().size(), 1u);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "ObjectPool Sparks capacity 2 reached!"));
  EXPECT_EQ(pool.GetTransform().GetChildCount(), 2);
  // Freeing the empty handle only clears it; both lendings stand.
  none.Free();
  EXPECT_TRUE(a.IsValid());
  EXPECT_TRUE(b.IsValid());
  EXPECT_EQ(ActiveCopies(pool), (std::vector<bool>{true, true}));

  // A negative capacity behaves like zero: no copies are made and every acquire is refused.
  ObjectPool& empty = MakePool(-4);
  EXPECT_EQ(empty.GetTransform().GetChildCount(), 0);
  EXPECT_FALSE(empty.AcquireObject(Vector3::Zero()).IsValid());
}

TEST_F(ObjectPoolTest, AHandleOfNoSlotOrAnotherPoolNeverResolvesNorFrees) {
  ObjectPool& pool = MakePool(2);
  ObjectPool& other = MakePool(2);
  ObjectHandle lent = pool.AcquireObject(Vector3::Zero());
  ObjectHandle otherLent = other.AcquireObject(Vector3::Zero());

  struct Case {
    const char* name;
    ObjectHandle handle;
  };
  // Each altered handle is a valid one with a single field changed, so each case tests one check
  // alone.
  ObjectHandle noSlot = lent;
  noSlot.indexInPool = -1;  // the object is set, but no slot is named
  // Slot 0 is lent in both pools, so pool and index look right here; only the object, which is the
  // other pool's copy, gives the mismatch away.
  ObjectHandle wrongPool = otherLent;
  wrongPool.pool = &pool;
  ObjectHandle noPool = lent;
  noPool.pool = nullptr;
  ObjectHandle outOfRange = lent;
  outOfRange.indexInPool = 7;
  // Taken by value because freeing changes the handle, and the elements of an initializer list are
  // const.
  for (Case c :
       {Case{"default", ObjectHandle()}, Case{"slot -1", noSlot}, Case{"another pool's copy", wrongPool},
        Case{"no pool", noPool}, Case{"slot out of range", outOfRange}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.handle.IsValid());
    EXPECT_EQ(c.handle.Get(), nullptr);
    // Both ways of giving back are tried. Neither may switch off a copy, but the handle ends up
    // cleared all the same.
    pool.FreeObject(c.handle);
    c.handle.Free();
    EXPECT_EQ(c.handle.indexInPool, -1);
    // Slot 0 of each pool is still lent, so a wrongly accepted handle would show as false here.
    EXPECT_EQ(ActiveCopies(pool), (std::vector<bool>{true, false}));
    EXPECT_EQ(ActiveCopies(other), (std::vector<bool>{true, false}));
  }
  EXPECT_TRUE(lent.IsValid());
  EXPECT_TRUE(otherLent.IsValid());
}

TEST_F(ObjectPoolTest, AStaleHandleNeverTakesBackACopyLentAgain) {
  // With one slot, the next acquire must reuse it. Old and new handle then agree on pool, object
  // and index, so validity has to depend on the lending itself.
  ObjectPool& pool = MakePool(1);
  struct Case {
    const char* name;
    bool takeAllBack;  // the pool takes every copy back (else a copy of the handle frees it)
  };
  for (const Case& c : {Case{"after FreeAllObjects", true}, Case{"after another copy freed it", false}}) {
    SCOPED_TRACE(c.name);
    ObjectHandle old = pool.AcquireObject(Vector3::Zero());
    ASSERT_TRUE(old.IsValid());
    if (c.takeAllBack) {
      pool.FreeAllObjects();
    } else {
      // Copying a handle does not lend anything again: both name the same lending, so freeing the
      // twin ends it for the original too, whose fields stay as they were.
      ObjectHandle twin = old;
      twin.Free();
    }
    EXPECT_FALSE(old.IsValid());
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(old.obj.Get(), nullptr) << "the fields still name the copy";

    ObjectHandle current = pool.AcquireObject(Vector3::Zero());
    ASSERT_TRUE(current.IsValid());
    EXPECT_EQ(current.obj.Get(), old.obj.Get()) << "the same slot is lent again";
    EXPECT_FALSE(old.IsValid()) << "the old lending does not come back to life";
    // Giving back the old handle by either route must leave the current lending alone; otherwise a
    // late Free would switch off a copy in use elsewhere.
    old.Free();
    pool.FreeObject(old);
    EXPECT_TRUE(current.IsValid());
    EXPECT_TRUE(current.obj->IsActiveSelf());
    EXPECT_TRUE(pool.IsInUse(0));
    // Empties the only slot so that the next case can acquire it.
    current.Free();
    EXPECT_FALSE(pool.IsInUse(0));
  }
}

TEST_F(ObjectPoolTest, ALevelUnloadOrSceneChangeTakesEveryCopyBack) {
  ObjectPool& pool = MakePool(3);
  // Keeps the pool alive through the scene load further down.
  engine::DontDestroyOnLoad(&pool.GetGameObject());
  // Needs all three slots free; otherwise some of the handles returned would be invalid.
  auto lendAll = [&pool] {
    std::vector<ObjectHandle> handles;
    for (int i = 0; i < 3; ++i) {
      handles.push_back(pool.AcquireObject(Vector3::Zero()));
    }
    return handles;
  };
  const std::vector<bool> allFree = {false, false, false};
  const std::vector<bool> allLent = {true, true, true};

  std::vector<ObjectHandle> handles = lendAll();
  // After a level has loaded nothing changes; before one unloads everything goes back.
  helperkit::EventManager::ProcessEventNow(helperkit::LoadingScenePrefabEvent(0, 1, true));
  EXPECT_EQ(ActiveCopies(pool), allLent);
  helperkit::EventManager::ProcessEventNow(helperkit::LoadingScenePrefabEvent(1, -1, false));
  EXPECT_EQ(ActiveCopies(pool), allFree);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(pool.IsInUse(i));
    // The copies went back without their handles being used, so the old handles must notice that
    // their lending is over.
    EXPECT_FALSE(handles[static_cast<size_t>(i)].IsValid());
  }

  // Lent afresh, because the event above emptied the pool and the scene change needs something to
  // take back.
  handles = lendAll();
  auto scene = std::make_shared<engine::Template>();
  scene->Own(GameObject::CreatePrototype("Next"));
  auto& scenes = engine::SceneManager::Get();
  ASSERT_TRUE(scenes.LoadScene(scenes.AddSceneTemplate(scene)));
  RunFrames(1);
  // The test sends no event this time; loading the scene is enough to bring the copies back.
  EXPECT_EQ(ActiveCopies(pool), allFree);
  EXPECT_EQ(pool.GetTransform().GetChildCount(), 3) << "copies live as long as the pool";
}

}  // namespace
