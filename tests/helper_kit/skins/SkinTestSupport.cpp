/*
 * Builds skin tables for tests and logs the skin events that the event bus delivers. MakeSkinTable
 * turns each entry into a SkinData with a small two-object template of its own, so a skin's index
 * equals its entry's position. The log subscribes on construction and unsubscribes on destruction;
 * in between, OnEvent appends one line of text per skin event, and Take runs the bus before
 * handing the lines over.
 */
#include "tests/helper_kit/skins/SkinTestSupport.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/SkinEquippedEvent.h"
#include "helper_kit/events/SkinUnlockedEvent.h"

namespace pftest {

PF_DEFINE_COMPONENT(SkinTestObject) {}

std::shared_ptr<helperkit::SkinTable> MakeSkinTable(const std::vector<SkinTestEntry>& entries) {
  auto table = std::make_shared<helperkit::SkinTable>();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string name = "Skin" + std::to_string(i);
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype(name));
    root->AddComponent<SkinTestObject>();
    engine::GameObject* part = templ->Own(engine::GameObject::CreatePrototype("Part"));
    // Both objects are owned by `templ`; the raw pointers only serve to link them here.
    part->GetTransform().SetParent(&root->GetTransform(), false);
    helperkit::SkinData skin;
    skin.m_category = entries[i].category;
    skin.m_subCategory = entries[i].subCategory;
    skin.m_flags = entries[i].flags;
    skin.m_costCoins = entries[i].cost;
    skin.m_requiredCompletedLevelCount = entries[i].requiredLevels;
    skin.SetRVWatchCount(entries[i].rvWatchCount);
    skin.m_name = name;
    skin.m_object = templ;
    table->m_dataArray.push_back(std::move(skin));
  }
  return table;
}

SkinEventLog::SkinEventLog() {
  helperkit::EventManager::AddListener(this, helperkit::SkinUnlockedEvent::ID);
  helperkit::EventManager::AddListener(this, helperkit::SkinEquippedEvent::ID);
}

SkinEventLog::~SkinEventLog() {
  helperkit::EventManager::RemoveListener(this, helperkit::SkinUnlockedEvent::ID);
  helperkit::EventManager::RemoveListener(this, helperkit::SkinEquippedEvent::ID);
}

void SkinEventLog::OnEvent(const helperkit::BaseEvent& baseEvent) {
  if (baseEvent.id == helperkit::SkinUnlockedEvent::ID) {
    // The id is checked first because the downcast itself is unchecked.
    const auto& unlocked = static_cast<const helperkit::SkinUnlockedEvent&>(baseEvent);
    m_lines.push_back("unlock " + std::to_string(unlocked.skinIndex) + " " + unlocked.unlockSource);
  } else if (baseEvent.id == helperkit::SkinEquippedEvent::ID) {
    m_lines.push_back("equip " +
                      std::to_string(static_cast<const helperkit::SkinEquippedEvent&>(baseEvent).skinIndex));
  }
}

std::vector<std::string> SkinEventLog::Take() {
  helperkit::EventManager::Process(1.0f);
  std::vector<std::string> lines;
  // Swapping with the empty local leaves m_lines empty, so a second Take returns only what arrived
  // after this one.
  lines.swap(m_lines);
  return lines;
}

}  // namespace pftest
