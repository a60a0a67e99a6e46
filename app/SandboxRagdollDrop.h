#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pratfall {

/// `pratfall sandbox ragdoll-drop`: a physics demo scene for people tuning the player
/// character. Copies of a character template (content's `characters/ragdoll` unless `character`
/// names another, such as a skin) are dropped limp side by side onto a floor with a ramp in front
/// of them (or, with `alive`, stood on it or dropped stiff), and the run reports the
/// bodies and joints of one character, when every copy has come to rest (its average body
/// speed stays below the tuning record's `m_ragdollIsMovingEpsilon` from then to the end), the
/// largest joint separation seen (how far any joint's two anchors drift apart), the deepest any
/// body went into the floor or a ramp, whether any pose or velocity became NaN, and the
/// wall-clock cost of one engine step, also apart for the steps with some body awake and those
/// with every body asleep. Everything but the costs is the same run after run: headless, a fixed 0.02 s step
/// (the project's), no randomness.
class SandboxRagdollDrop {
 public:
  struct Options {
    /// Metres of the feet above the floor at the start (0 to 100); unset: 2 for limp characters,
    /// 0 (standing on the floor) for living ones.
    std::optional<float> height;
    /// Copies of the character (1 to 1000), ten to a row, 1.5 m apart.
    int count = 1;
    /// Simulated seconds (0 to 600).
    float seconds = 10.0f;
    /// Keep the characters' active ragdolls alive instead of killing them first. A living
    /// character's pose hangs on where it is put, so on the floor it stands; put higher, its pins
    /// are let go (muscles only) and it drops stiff instead of hovering there.
    bool alive = false;
    std::string contentDir;
    /// Content path of the character template (a skin template works too).
    std::string character = "characters/ragdoll";
    /// Writes the last frame as a PNG (needs OpenGL: a display or SDL_VIDEODRIVER=offscreen),
    /// drawn after the run with the camera turned to where the characters ended up.
    std::string screenshot;
  };

  struct Report {
    int characters = 0;
    int bodiesPerCharacter = 0;
    int jointsPerCharacter = 0;
    int steps = 0;
    float stepSeconds = 0.0f;
    float restEpsilon = 0.0f;
    /// Every copy was at rest at the end; `restSeconds` is from when on.
    bool rested = false;
    float restSeconds = 0.0f;
    /// Largest distance between a joint's anchor and its connected anchor, metres.
    float maxJointSeparation = 0.0f;
    /// Deepest any body went into the floor or a ramp, metres (from their contact points).
    float maxPenetration = 0.0f;
    bool anyNaN = false;
    /// Mean wall-clock time of one engine step (physics, hooks), microseconds.
    double microsecondsPerStep = 0.0;
    /// The same over the steps that began with some body awake, and over those that began with
    /// every body asleep (`restingSteps` of them; 0 when there were none).
    double microsecondsPerStepAwake = 0.0;
    double microsecondsPerStepResting = 0.0;
    int restingSteps = 0;
    /// Every body's pose at the end, copy by copy.
    std::vector<engine::Vector3> finalPositions;
    std::vector<engine::Quaternion> finalRotations;
  };

  /// Runs the scene. Returns 0 when it ran; 2 when the options or the content cannot be used
  /// and 1 when the screenshot cannot be made, with one line per problem in `errors`.
  static int Simulate(const Options& options, Report& report, std::vector<std::string>& errors);
  /// The command: the report as plain text, or one line of JSON. Returns 0, 1 when a value
  /// became NaN or the screenshot failed, 2 for bad options or content.
  static int Run(const Options& options, bool json, std::ostream& out, std::ostream& err);
};

}  // namespace pratfall
