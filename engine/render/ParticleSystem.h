#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

/// A burst of the emission: `m_count` particles at `m_time` seconds into each cycle.
struct ParticleBurst {
  PF_RECORD(ParticleBurst)

 public:
  float m_time = 0.0f;
  int m_count = 10;
};

/// A CPU particle emitter (dust puffs, sparks, confetti), simulated on game time in Update and
/// drawn as camera-facing squares by the ParticleSystemRenderer on the same object (added at
/// creation when missing). Particles leave from the object's position into a cone of
/// `m_shapeAngle` degrees around its +z, live in world space, fall by `m_gravityModifier` times
/// the project's gravity, and fade from `m_startColor` to `m_endColor` when colour over life is
/// on. One emission cycle lasts `m_duration` seconds; a looping system starts the next cycle, a
/// finished one stops emitting. Its randomness is its own, seeded from the global random source
/// when it wakes. Main thread only.
class ParticleSystem : public Component {
  PF_COMPONENT(ParticleSystem, Component)

 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
  };

  /// Starts (or resumes) emission from the start of a cycle when stopped.
  void Play();
  /// Stops emitting; with `clear` also removes the living particles.
  void Stop(bool clear = false);
  /// Removes the living particles.
  void Clear() { m_particles.clear(); }
  /// Emits `count` particles at once.
  void Emit(int count);
  /// Emitting now.
  bool IsPlaying() const { return m_playing; }
  /// Emitting, or with particles still alive.
  bool IsAlive() const { return m_playing || !m_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& Particles() const { return m_particles; }
  /// Advances the simulation by `seconds` (Update does this with the game delta).
  void Simulate(float seconds);

  float GetDuration() const { return m_duration; }
  bool GetLooping() const { return m_looping; }
  void SetLooping(bool looping) { m_looping = looping; }
  float GetEmissionRate() const { return m_emissionRate; }
  void SetEmissionRate(float perSecond) { m_emissionRate = perSecond; }
  void SetStartColor(const Color& color) { m_startColor = color; }
  void SetStartSpeed(float speed) { m_startSpeed = speed; }
  void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
  void SetStartSize(float size) { m_startSize = size; }
  void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }
  void SetBursts(std::vector<ParticleBurst> bursts) { m_bursts = std::move(bursts); }
  void SetColorOverLifetime(bool enabled, const Color& endColor);

  void Awake() override;
  void Update() override;

 private:
  void Spawn();

  float m_duration = 5.0f;
  bool m_looping = true;
  bool m_playOnAwake = true;
  float m_startLifetime = 5.0f;
  float m_startSpeed = 5.0f;
  float m_startSize = 1.0f;
  Color m_startColor = Color::White();
  float m_gravityModifier = 0.0f;
  float m_emissionRate = 10.0f;
  std::vector<ParticleBurst> m_bursts;
  int m_maxParticles = 1000;
  float m_shapeAngle = 25.0f;
  bool m_colorOverLifetime = false;
  Color m_endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);

  std::vector<Particle> m_particles;
  Random m_random;
  bool m_playing = false;
  float m_cycleTime = 0.0f;
  float m_emitCarry = 0.0f;
};

}  // namespace engine
