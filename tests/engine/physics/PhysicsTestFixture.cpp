/*
 * Turns contact notifications into text lines that tests can count and compare in order of
 * arrival.
 */
#include "tests/engine/physics/PhysicsTestFixture.h"

#include "engine/content/TypeBuilder.h"

namespace pftest {

PF_DEFINE_COMPONENT(ContactRecorder) {}

// The space after the hook is part of the match, so "Trigger" does not count a line such as
// "TriggerEnter Ball".
int ContactRecorder::Count(const std::string& hook) const {
  int n = 0;
  for (const std::string& line : lines) {
    if (line.compare(0, hook.size() + 1, hook + " ") == 0) {
      ++n;
    }
  }
  return n;
}

void ContactRecorder::Record(const std::string& hook, const engine::Collision& c) {
  engine::Collider* other = c.GetCollider();
  lines.push_back(hook + " " + (other != nullptr ? other->GetGameObject().GetName() : std::string("?")));
  collisions.push_back(c);
}

void ContactRecorder::Record(const std::string& hook, engine::Collider& other) {
  lines.push_back(hook + " " + other.GetGameObject().GetName());
}

}  // namespace pftest
