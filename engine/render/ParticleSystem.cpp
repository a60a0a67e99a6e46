/*
 * Spawns, moves and expires particles on the CPU. Update passes the frame time to Simulate, which
 * first advances the living particles and then, while playing, emits from bursts and the steady
 * rate. All emission goes through Emit, which enforces the particle cap, and Spawn, which sets the
 * starting values.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/time/Time.h"

namespace engine {

PF_DEFINE_RECORD(ParticleBurst) {
  type.Field("m_time", &ParticleBurst::m_time);
  type.Field("m_count", &ParticleBurst::m_count);
}

PF_DEFINE_COMPONENT(ParticleSystem) {
  type.Field("m_duration", &ParticleSystem::m_duration);
  type.Field("m_looping", &ParticleSystem::m_looping);
  type.Field("m_playOnAwake", &ParticleSystem::m_playOnAwake);
  type.Field("m_startLifetime", &ParticleSystem::m_startLifetime);
  type.Field("m_startSpeed", &ParticleSystem::m_startSpeed);
  type.Field("m_startSize", &ParticleSystem::m_startSize);
  type.Field("m_startColor", &ParticleSystem::m_startColor);
  type.Field("m_gravityModifier", &ParticleSystem::m_gravityModifier);
  type.Field("m_emissionRate", &ParticleSystem::m_emissionRate);
  type.Field("m_bursts", &ParticleSystem::m_bursts);
  type.Field("m_maxParticles", &ParticleSystem::m_maxParticles);
  type.Field("m_shapeAngle", &ParticleSystem::m_shapeAngle);
  type.Field("m_colorOverLifetime", &ParticleSystem::m_colorOverLifetime);
  type.Field("m_endColor", &ParticleSystem::m_endColor);
}

void ParticleSystem::Awake() {
  // Seeding comes before Play, whose bursts at time 0 already draw random numbers.
  m_random.Seed(Random::Global().NextUInt());
  if (GetComponent<ParticleSystemRenderer>() == nullptr) {
    GetGameObject().AddComponent<ParticleSystemRenderer>();
  }
  if (m_playOnAwake) {
    Play();
  }
}

// Does nothing while already playing; a restart needs Stop first. Particles still alive from an
// earlier run are kept.
void ParticleSystem::Play() {
  if (!m_playing) {
    m_playing = true;
    m_cycleTime = 0.0f;
    m_emitCarry = 0.0f;
    // Bursts at time 0 fire as the cycle starts.
    for (const ParticleBurst& burst : m_bursts) {
      if (burst.m_time <= 0.0f) {
        Emit(burst.m_count);
      }
    }
  }
}

void ParticleSystem::Stop(bool clear) {
  m_playing = false;
  if (clear) {
    m_particles.clear();
  }
}

void ParticleSystem::SetColorOverLifetime(bool enabled, const Color& endColor) {
  m_colorOverLifetime = enabled;
  m_endColor = endColor;
}

// Particles beyond the cap are dropped, not queued for later.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_maxParticles; ++i) {
    Spawn();
  }
}

void ParticleSystem::Spawn() {
  // A direction inside the cone around +z, spread evenly over the cone's cap.
  const float spread = std::clamp(m_shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  const float cosMin = std::cos(spread);
  // Equal steps in the cosine cover equal areas of a sphere, which is what makes the spread even.
  // At an angle of 60 degrees cosMin is 0.5, so a random value of 0.5 gives 0.75. An angle of 180
  // covers the whole sphere.
  const float cosTheta = 1.0f - m_random.Value() * (1.0f - cosMin);
  // Rounding could push the difference just below zero, and the square root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = m_random.Value() * 2.0f * Mathf::PI;
  const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  Particle p;
  p.position = GetTransform().GetPosition();
  p.velocity = GetTransform().TransformDirection(local) * m_startSpeed;
  // The floor keeps the age / lifetime division in Simulate away from zero.
  p.lifetime = std::max(0.001f, m_startLifetime);
  p.size = m_startSize;
  p.color = m_startColor;
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) {
    return;
  }
  const Vector3 gravity = ProjectSettings::Current().Gravity() * m_gravityModifier;
  for (Particle& p : m_particles) {
    p.age += seconds;
    // Velocity is updated before position, so the new speed already counts in this step: from
    // rest, gravity of -10 over 0.1 seconds gives a speed of -1 and a move of -0.1.
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    if (m_colorOverLifetime) {
      p.color = Color::Lerp(m_startColor, m_endColor, p.age / p.lifetime);
    }
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // Living particles have been advanced by now, so a stopped system lets them fade out but emits
  // no more.
  if (!m_playing) {
    return;
  }
  const float before = m_cycleTime;
  m_cycleTime += seconds;
  for (const ParticleBurst& burst : m_bursts) {
    // The start of the interval is excluded, so a burst on the boundary of two steps fires once,
    // and one at time 0 is left to Play.
    if (burst.m_time > before && burst.m_time <= m_cycleTime) {
      Emit(burst.m_count);
    }
  }
  // The fraction carries over between steps: at 10 per second and 0.016 second steps, 0.16 builds
  // up each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
  m_emitCarry += m_emissionRate * seconds;
  const int count = static_cast<int>(m_emitCarry);
  m_emitCarry -= static_cast<float>(count);
  Emit(count);
  if (m_cycleTime >= m_duration) {
    if (m_looping && m_duration > 0.0f) {
      // With a duration of 2, a time of 2.25 wraps to 0.25, and the loop below fires the bursts
      // due in that first 0.25 of the new cycle. The duration check above keeps fmod from dividing
      // by zero.
      m_cycleTime = std::fmod(m_cycleTime, m_duration);
      for (const ParticleBurst& burst : m_bursts) {
        if (burst.m_time <= m_cycleTime) {
          Emit(burst.m_count);
        }
      }
    } else {
      m_playing = false;
    }
  }
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

}  // namespace engine
