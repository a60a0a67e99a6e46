#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

namespace engine {

/// How a tweener reaches its target value: reads the start, writes blended values, and tells
/// whether its target still exists. Made by Tween's factories; owned by the tween system.
class ITweenPlugin {
 public:
  virtual ~ITweenPlugin() = default;
  /// Reads the start from the target; the end is the tween's value, or start plus it when
  /// `relative`. False when the target is gone.
  virtual bool Capture(bool relative) = 0;
  /// Turns the tween round: it will run from its value (or current plus it when `relative`) to
  /// the current value, and the target takes the start value now. False when the target is gone.
  virtual bool MakeFrom(bool relative) = 0;
  /// Writes the value at eased progress `eased` of loop `incrementLoops` of an incremental tween
  /// (0 otherwise).
  virtual void Apply(float eased, int incrementLoops) = 0;
  /// Whether the target (if the tween has one) still exists.
  virtual bool TargetAlive() const = 0;
};

/// A plugin over a getter and a setter for a value type with +, - and * float (float, vectors,
/// colours). With `angles`, the end is moved by whole turns to the nearest way round from the
/// start, per component (rotations in Euler degrees).
template <typename T>
class TweenValuePlugin final : public ITweenPlugin {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  TweenValuePlugin(const Object* target, Getter get, Setter set, T to, bool angles = false)
      : m_target(const_cast<Object*>(target)),
        m_hasTarget(target != nullptr),
        m_get(std::move(get)),
        m_set(std::move(set)),
        m_to(to),
        m_start(to),
        m_end(to),
        m_angles(angles) {}

  bool Capture(bool relative) override {
    if (!TargetAlive()) {
      return false;
    }
    m_start = m_get ? m_get() : m_start;
    m_end = relative ? m_start + m_to : m_to;
    if (m_angles && !relative) {
      m_end = m_start + ShortestTurn(m_end - m_start);
    }
    return true;
  }

  bool MakeFrom(bool relative) override {
    if (!TargetAlive()) {
      return false;
    }
    m_end = m_get ? m_get() : m_end;
    m_start = relative ? m_end + m_to : m_to;
    if (m_angles && !relative) {
      m_end = m_start + ShortestTurn(m_end - m_start);
    }
    if (m_set) {
      m_set(m_start);
    }
    return true;
  }

  void Apply(float eased, int incrementLoops) override {
    if (!TargetAlive() || !m_set) {
      return;
    }
    const T change = m_end - m_start;
    const T from = m_start + change * static_cast<float>(incrementLoops);
    m_set(from + change * eased);
  }

  bool TargetAlive() const override { return !m_hasTarget || m_target.Get() != nullptr; }

 private:
  static T ShortestTurn(const T& delta) {
    if constexpr (requires(T v) {
                    v.x;
                    v.y;
                    v.z;
                  }) {
      T out = delta;
      out.x = Mathf::DeltaAngle(0.0f, delta.x);
      out.y = Mathf::DeltaAngle(0.0f, delta.y);
      out.z = Mathf::DeltaAngle(0.0f, delta.z);
      return out;
    } else {
      return delta;
    }
  }

  Ref<Object> m_target;
  bool m_hasTarget;
  Getter m_get;
  Setter m_set;
  T m_to;
  T m_start;
  T m_end;
  bool m_angles;
};

}  // namespace engine
