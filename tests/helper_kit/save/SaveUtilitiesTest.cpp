/*
 * Pins down small helpers of the save code: how a vector prints and converts, how colors pack into
 * bytes, how an authored id reaches its component, and how a list counts its capacity and changes.
 * The cases do not depend on each other, and only the UUID one uses the engine fixture, because it
 * creates a game object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/JsonParser.h"
#include "engine/content/ReadContext.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/save/ColorSerialization.h"
#include "helper_kit/save/GrowableList.h"
#include "helper_kit/save/SerializableVector3.h"
#include "helper_kit/save/UUID.h"
#include "tests/support/EngineTest.h"

namespace {

using helperkit::SerializableVector3;

TEST(SerializableVector3Test, TextIsTheComponentsInBracketsAsFloatsPrint) {
  EXPECT_EQ(SerializableVector3(1, 2, 3).ToString(), "[1, 2, 3]");
  EXPECT_EQ(SerializableVector3(1.5f, -0.1f, 1e7f).ToString(), "[1.5, -0.1, 1E+07]");
  // Seven significant digits are kept: a third becomes 0.3333333 and 1234567 stays whole, while
  // 1e7 above would need eight digits and switches to an exponent.
  EXPECT_EQ(SerializableVector3(1.0f / 3.0f, 1234567.0f, 0.0f).ToString(), "[0.3333333, 1234567, 0]");
}

TEST(SerializableVector3Test, ConvertsToAndFromTheEngineVectorExactly) {
  // Values such as 0.1 and 1e-7 would show any rounding on the way, as the checks compare floats
  // exactly.
  const engine::Vector3 v(0.1f, -2.5f, 1e-7f);
  const SerializableVector3 s = v;
  EXPECT_EQ(s.x, v.x);
  EXPECT_EQ(s.y, v.y);
  EXPECT_EQ(s.z, v.z);
  const engine::Vector3 back = s;
  EXPECT_EQ(back.x, 0.1f);
  EXPECT_EQ(back.y, -2.5f);
  EXPECT_EQ(back.z, 1e-7f);
}

TEST(ColorSerializationTest, PixelsPackAsRedGreenBlueAlpha) {
  const std::vector<engine::Color32> pixels = {{1, 2, 3, 4}, {250, 0, 128, 255}};
  const std::vector<std::uint8_t> bytes = helperkit::ColorSerialization::ToSerializable(pixels);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 250, 0, 128, 255}));
  EXPECT_EQ(helperkit::ColorSerialization::ToColor32Array(bytes), pixels);
}

TEST(ColorSerializationTest, TrailingBytesThatMakeNoPixelAreIgnored) {
  // Ten bytes make two pixels of four bytes, leaving 9 and 10 over; three bytes make none.
  const std::vector<std::uint8_t> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<engine::Color32> pixels = helperkit::ColorSerialization::ToColor32Array(ten);
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(pixels[1], engine::Color32(5, 6, 7, 8));
  EXPECT_TRUE(helperkit::ColorSerialization::ToColor32Array(std::vector<std::uint8_t>{1, 2, 3}).empty());
}

class UUIDTest : public pftest::EngineTest {};

TEST_F(UUIDTest, TheIdComesFromAuthoredContentAndSetIdChangesNothing) {
  engine::GameObject* object = engine::GameObject::Create("Tagged");
  auto* uuid = object->AddComponent<helperkit::UUID>();
  ASSERT_NE(uuid, nullptr);
  EXPECT_EQ(uuid->ID(), "");
  // SetID takes no value, so the id is put in through the reflected field, read from JSON.
  const engine::FieldInfo* field = helperkit::UUID::StaticType().FindField("m_UUID");
  ASSERT_NE(field, nullptr);
  std::vector<std::string> errors;
  engine::ReadContext context("test.json", &errors, nullptr);
  const auto json = engine::ParseJson("\"7d1c-44aa\"");
  ASSERT_TRUE(json.has_value());
  field->Read(static_cast<engine::Component*>(uuid), *json, context);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(uuid->ID(), "7d1c-44aa");
  uuid->SetID();
  EXPECT_EQ(uuid->ID(), "7d1c-44aa");
}

TEST(GrowableListTest, GrowsAndCountsChangesAsDotNetsList) {
  helperkit::GrowableList<int> list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int> capacities;
  for (int i = 0; i < 9; ++i) {
    list.Add(i);
    capacities.push_back(list.Capacity());
  }
  // The first Add makes room for 4, and a full list doubles: the fifth element brings 8, the ninth
  // 16.
  EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(list.Version(), 9);
  list[0] = 100;  // in place: not a change of the list
  EXPECT_EQ(list.Version(), 9);
  list.Set(1, 101);
  list.RemoveAt(2);
  list.Insert(0, -1);
  list.Clear();
  // Nine adds, then Set, RemoveAt, Insert and Clear at one each, make 13.
  EXPECT_EQ(list.Version(), 13);
  EXPECT_EQ(list.Capacity(), 16) << "clearing keeps the array";

  // Five elements get room for 8, as if added one by one, not an exact fit.
  EXPECT_EQ(helperkit::GrowableList<int>(std::vector<int>(5, 0)).Capacity(), 8);
  EXPECT_EQ(helperkit::GrowableList<int>(std::vector<int>{}).Capacity(), 0);
  const auto saved = helperkit::GrowableList<int>::FromSaved({1, 2, 3}, 2, 77);
  // The saved capacity of 2 is raised to the three elements held.
  EXPECT_EQ(saved.Capacity(), 3) << "never below the count";
  EXPECT_EQ(saved.Version(), 77);
  auto full = helperkit::GrowableList<int>::FromSaved({1, 2, 3}, 3, 0);
  full.Add(4);
  // Growth doubles the restored capacity, 3 to 6, and does not return to the steps of 4, 8 and 16.
  EXPECT_EQ(full.Capacity(), 6);
}

}  // namespace
