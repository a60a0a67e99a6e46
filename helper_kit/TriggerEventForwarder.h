#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace helperkit {

/// Passes the trigger notifications of its object on to whoever subscribed: one list per
/// notification (enter, stay, exit), each called with the other collider in subscription order.
/// Subscribers pass themselves as owner so a destroyed one is skipped. Main thread only.
class TriggerEventForwarder : public engine::Component {
  PF_COMPONENT(TriggerEventForwarder, engine::Component)

 public:
  engine::Signal<engine::Collider&> m_onTriggerEnter;
  engine::Signal<engine::Collider&> m_onTriggerStay;
  engine::Signal<engine::Collider&> m_onTriggerExit;

  void OnTriggerEnter(engine::Collider& other) override { m_onTriggerEnter.Invoke(other); }
  void OnTriggerStay(engine::Collider& other) override { m_onTriggerStay.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { m_onTriggerExit.Invoke(other); }
};

}  // namespace helperkit
