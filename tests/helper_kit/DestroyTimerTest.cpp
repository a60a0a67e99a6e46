/*
 * Checks two components that remove their own object: one after a stretch of real time, the other
 * once a particle effect has died. Without a pool the object is destroyed; when the component has
 * been given an object handle, the copy goes back to its pool instead. The tests hold objects
 * through engine::Ref, which reads null after destruction, so they can ask whether an object still
 * exists. The pools hold a single copy, so every lending hands out the same object and a handle
 * from an earlier lending is easily made stale.
 */
#include "helper_kit/DestroyTimer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "helper_kit/AutoDestroyParticle.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/ObjectPool.h"
#include "helper_kit/TimerState.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using helperkit::AutoDestroyParticle;
using helperkit::DestroyTimer;
using helperkit::ObjectHandle;
using helperkit::ObjectPool;

/// Frames of 1/60 s; a one-copy pool of a template "Effect" carrying both self-removal
/// components (the timer not started by itself), for the pooled cases.
class SelfRemovalTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    helperkit::EventManager::Reset();
  }
  void TearDown() override {
    // The time scale is global, and the paused test leaves it at 0.
    engine::Time::SetTimeScale(1.0f);
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }

  ObjectPool& MakePool() {
    auto effect = std::make_shared<engine::Template>();
    GameObject* root = effect->Own(GameObject::CreatePrototype("Effect"));
    // Set on the prototype so that the pool's copies take it over: a lent copy then counts down
    // only once a test calls SetTimer.
    static_cast<DestroyTimer*>(root->AddComponent(DestroyTimer::StaticType()))->m_autoStart = false;
    auto* pool = GameObject::Create("Effects")->AddComponent<ObjectPool>();
    // Template and capacity must be set before Init, which fills the pool from them.
    pool->m_prefab = effect;
    pool->m_capacity = 1;
    pool->Init();
    return *pool;
  }
};

TEST_F(SelfRemovalTest, ADefaultDestroyTimerRemovesItsObjectAfterOneRealSecondEvenWhilePaused) {
  GameObject* object = GameObject::Create("Puff");
  engine::Ref<GameObject> ref(object);
  object->AddComponent<DestroyTimer>();
  engine::Time::SetTimeScale(0.0f);
  // 57 frames are 0.95 s, just short of the default second; 4 more make 61 frames, just past it.
  // With the time scale at 0, only real time can move the timer.
  RunFrames(57);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_NEAR(ref->GetComponent<DestroyTimer>()->GetTimer(), 57.0f / 60.0f, 1e-4f);
  RunFrames(4);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SelfRemovalTest, StartTimerRestartsOnlyAStoppedOrElapsedTimer) {
  auto* timer = GameObject::Create("Puff")->AddComponent<DestroyTimer>();
  timer->m_autoStart = false;
  // Long enough not to elapse during the 60 frames that follow, so only the restart rule is
  // tested.
  timer->m_duration = 10.0f;
  RunFrames(3);
  EXPECT_EQ(timer->GetTimerState().State(), helperkit::TimerState::Disabled);
  timer->StartTimer();  // never started: starts
  RunFrames(30);
  EXPECT_NEAR(timer->GetTimer(), 0.5f, 1e-4f);
  timer->StartTimer();  // running: left alone
  // A restart here would leave the timer at 0.5 again instead of 1.0.
  RunFrames(30);
  EXPECT_NEAR(timer->GetTimer(), 1.0f, 1e-4f);
  // SetTimer restarts with its own duration; once that has elapsed the object goes.
  timer->SetTimer(0.25f);
  EXPECT_EQ(timer->GetTimer(), 0.0f);
  // Taken while the object is alive, because the timer pointer must not be used once the object is
  // gone.
  engine::Ref<GameObject> object(&timer->GetGameObject());
  // 14 frames are 0.233 s, short of 0.25 s; 16 are 0.267 s, past it.
  RunFrames(14);
  EXPECT_NE(object.Get(), nullptr);
  RunFrames(2);
  EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(SelfRemovalTest, APooledObjectGoesBackToItsPoolAndIsNeverDestroyed) {
  ObjectPool& pool = MakePool();
  struct Case {
    const char* name;
    bool stale;  // the pool took the copy back while the timer ran
  };
  for (const Case& c : {Case{"current handle", false}, Case{"stale handle", true}}) {
    SCOPED_TRACE(c.name);
    ObjectHandle handle = pool.AcquireObject(Vector3::Zero());
    ASSERT_TRUE(handle.IsValid());
    engine::Ref<GameObject> copy = handle.obj;
    auto* timer = copy->GetComponent<DestroyTimer>();
    // With the handle the timer returns the copy to the pool when it elapses, rather than
    // destroying it.
    timer->CreateWithObjectHandle(handle);
    timer->SetTimer(0.1f);
    RunFrames(2);
    if (c.stale) {
      // Freeing ends the first lending. The pool has one copy, so the next acquire lends that same
      // object under a new handle, and the timer is left with the old one.
      pool.FreeAllObjects();
      // Lent again to a user who keeps the copy without telling the timer.
      ASSERT_TRUE(pool.AcquireObject(Vector3::Zero()).IsValid());
    }
    // 2 + 10 = 12 frames are 0.2 s, twice the timer's 0.1 s.
    RunFrames(10);
    ASSERT_NE(copy.Get(), nullptr) << "a pool's copy is never destroyed";
    EXPECT_EQ(copy->IsActiveSelf(), c.stale) << "a stale handle takes nothing back";
    EXPECT_EQ(pool.IsInUse(0), c.stale);
    // Hands the only copy back, or the next case could not acquire it.
    pool.FreeAllObjects();
  }
}

TEST_F(SelfRemovalTest, AFinishedEffectRemovesItsTargetOrItself) {
  struct Case {
    const char* name;
    bool withParticles;
    bool withTarget;
  };
  for (const Case& c : {Case{"own object", true, false}, Case{"named target", true, true},
                        Case{"no particle system", false, false}}) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create("Sparks");
    engine::Ref<GameObject> self(object);
    engine::Ref<GameObject> target(GameObject::Create("Owner"));
    engine::ParticleSystem* particles =
        c.withParticles ? object->AddComponent<engine::ParticleSystem>() : nullptr;
    auto* remover = object->AddComponent<AutoDestroyParticle>();
    if (c.withTarget) {
      remover->m_objectToDestroy = target;
    }
    // Without a particle system there is nothing to wait for, so that case has removed its object
    // by the end of these frames.
    RunFrames(3);
    if (particles != nullptr) {
      EXPECT_FALSE(particles->GetLooping()) << "looping is switched off at start";
      EXPECT_NE(self.Get(), nullptr) << "nothing happens while the effect is alive";
      particles->Stop(true);
      RunFrames(1);
    }
    // Exactly one of the two objects goes: the named target if there is one, otherwise the
    // effect's own object.
    EXPECT_EQ(self.Get() == nullptr, !c.withTarget);
    EXPECT_EQ(target.Get() == nullptr, c.withTarget);
    if (self.Get() != nullptr) {
      engine::Destroy(self.Get());
    }
    if (target.Get() != nullptr) {
      engine::Destroy(target.Get());
    }
    RunFrames(1);
  }
}

TEST_F(SelfRemovalTest, APooledEffectGoesBackToItsPoolAndWatchesAfreshWhenLentAgain) {
  auto effect = std::make_shared<engine::Template>();
  GameObject* root = effect->Own(GameObject::CreatePrototype("Effect"));
  root->AddComponent(engine::ParticleSystem::StaticType());
  root->AddComponent(AutoDestroyParticle::StaticType());
  auto* pool = GameObject::Create("Effects")->AddComponent<ObjectPool>();
  pool->m_prefab = effect;
  pool->m_capacity = 1;
  pool->Init();
  // The second round borrows the copy that the first gave back, which shows that the remover does
  // not stay finished after one return.
  for (int lending = 0; lending < 2; ++lending) {
    SCOPED_TRACE(lending);
    ObjectHandle handle = pool->AcquireObject(Vector3::Zero());
    ASSERT_TRUE(handle.IsValid());
    // Needed at each lending, as the handle of the previous one no longer counts.
    handle.obj->GetComponent<AutoDestroyParticle>()->CreateWithObjectHandle(handle);
    auto* particles = handle.obj->GetComponent<engine::ParticleSystem>();
    particles->Play();
    RunFrames(2);
    EXPECT_TRUE(pool->IsInUse(0));
    particles->Stop(true);
    RunFrames(1);
    EXPECT_FALSE(pool->IsInUse(0));
    // Still there but inactive: returned, not destroyed.
    ASSERT_NE(pool->GetPooledObject(0), nullptr);
    EXPECT_FALSE(pool->GetPooledObject(0)->IsActiveSelf());
  }
}

}  // namespace
