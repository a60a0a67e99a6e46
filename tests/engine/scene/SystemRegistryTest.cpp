#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SystemRegistry.h"

namespace {

class BaseRegistrySystem : public engine::EngineSystem {};
class DerivedRegistrySystem final : public BaseRegistrySystem {};
class OtherRegistrySystem final : public engine::EngineSystem {};

// Two registries side by side remember their answers apart, a lookup by a base type finds a
// derived system, and a type remembered missing is found once it is added.
TEST(SystemRegistryTest, EachRegistryAnswersForItsOwnSystems) {
  engine::SystemRegistry a;
  engine::SystemRegistry b;
  EXPECT_EQ(a.Get<BaseRegistrySystem>(), nullptr);
  auto& derived = a.Add(std::make_unique<DerivedRegistrySystem>());
  auto& other = b.Add(std::make_unique<OtherRegistrySystem>());
  EXPECT_EQ(a.Get<BaseRegistrySystem>(), &derived) << "missing before, added since";
  EXPECT_EQ(a.Get<DerivedRegistrySystem>(), &derived);
  EXPECT_EQ(b.Get<BaseRegistrySystem>(), nullptr);
  EXPECT_EQ(b.Get<OtherRegistrySystem>(), &other);
  EXPECT_EQ(a.Get<OtherRegistrySystem>(), nullptr);
  ASSERT_EQ(a.Count(), 1u);
  EXPECT_EQ(a.At(0), &derived);
}

TEST(SystemRegistryTest, FindRunningReadsTheBoundRegistryOnly) {
  engine::SystemRegistry registry;
  auto& other = registry.Add(std::make_unique<OtherRegistrySystem>());
  engine::SystemRegistry* before = engine::SystemRegistry::Running();
  engine::SystemRegistry::Bind(nullptr);
  EXPECT_EQ(engine::SystemRegistry::FindRunning<OtherRegistrySystem>(), nullptr);
  engine::SystemRegistry::Bind(&registry);
  EXPECT_EQ(engine::SystemRegistry::FindRunning<OtherRegistrySystem>(), &other);
  engine::SystemRegistry::Bind(before);
}

}  // namespace
