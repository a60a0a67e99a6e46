/*
 * Checks which listeners a signal calls when one loses its owner or when the list changes in the
 * middle of an Invoke. Both tests log the calls into a vector and compare the whole sequence, so
 * order matters as well as number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class SignalTest : public pftest::EngineTest {};

TEST_F(SignalTest, CallbacksOwnedByADestroyedObjectAreNeverCalled) {
  engine::Signal<int> signal;
  std::vector<int> calls;
  engine::GameObject* owner = engine::GameObject::Create("listener");
  signal.Add(owner, [&](int v) { calls.push_back(v); });
  signal.Add([&](int v) { calls.push_back(v * 10); });
  signal.Invoke(1);
  engine::Destroy(owner);
  signal.Invoke(2);  // still there until the end of the frame
  RunFrames(1);
  signal.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2, 20, 30}));
  EXPECT_EQ(signal.Count(), 1u);
}

TEST_F(SignalTest, AddingAndRemovingDuringAnInvocationIsSafe) {
  engine::Signal<> signal;
  std::vector<char> calls;
  uint32_t self = 0;
  // self is captured by reference because Add returns the value Remove needs only after the lambda
  // has been built.
  self = signal.Add([&] {
    calls.push_back('a');
    signal.Remove(self);
    signal.Add([&] { calls.push_back('c'); });
  });
  signal.Add([&] { calls.push_back('b'); });
  signal.Invoke();
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'b', 'c'}));
}

}  // namespace
