#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace game {
class LevelManager;
}

namespace pratfall {

/// `pratfall sim`: plays one attempt at one level headless, from spawn to the decision, and reports
/// the result. The attempt is played the way a player plays it: the level session is started,
/// the arrow is placed by the level's own aiming ray through a point on the screen (the centre of
/// a named body part as the level camera sees it, or a given pixel), the run waits until the push
/// power swing reaches the asked power and then pushes. `ClickToEject` levels are released at once
/// or after a given time, `DriveVehicle` levels are driven at once, straight or with a steady drag
/// held through the vehicle's input (the power is not used). The run never touches the
/// player's save: it plays with a fresh record, no data folder, and the default skin unless another
/// is named. Same options, same report, every run: the clocks follow the frames (1/60 s each) and
/// every random draw comes from the seed.
class Sim {
 public:
  struct Options {
    /// 0-based index of the level template in the game scene's level list.
    int level = -1;
    /// Body part aimed at (a BodyPart material name such as "torso" or "head", any case).
    std::string aimPart = "torso";
    /// A point on the screen in pixels (origin bottom-left) instead of a body part.
    std::optional<float> aimScreenX;
    std::optional<float> aimScreenY;
    /// Push power the swing must reach, 0 to 1.
    float power = 0.5f;
    /// DriveVehicle levels only: a steady drag of this many pixels per physics step to the right
    /// (negative: left), held through the vehicle's own input from the start of gameplay.
    std::optional<float> steer;
    /// ClickToEject levels only: release this many seconds of gameplay after the start instead
    /// of at once.
    std::optional<float> releaseAt;
    uint32_t seed = 0;
    /// Character skin to wear; unset: the default skin.
    std::optional<int> skin;
    /// Simulated seconds after which an undecided attempt stops (from the level's load).
    float timeCap = 30.0f;
    std::string contentDir;
    /// The view (screen and picture) in pixels, 16 to 16384 each; the aim and the view measure
    /// follow it.
    int viewWidth = 1280;
    int viewHeight = 720;
    /// Content already loaded (and checked without errors) to play from; null: load and check
    /// `contentDir` first.
    std::shared_ptr<engine::AssetDatabase> assets;
    /// Writes the frame at the moment of the push (or `screenshotAfter` seconds after it) as a PNG;
    /// needs OpenGL (a display or SDL_VIDEODRIVER=offscreen).
    std::string screenshot;
    float screenshotAfter = -1.0f;
    /// Keep simulating after the decision until the time cap (benchmarks time a fixed length).
    bool runToTimeCap = false;
    /// Called once, in the frame after the push, with the engine still running (benchmarks copy
    /// the physics scene there).
    std::function<void()> afterPush;
    /// Called after every frame of the attempt with the running level (tests watch the attempt).
    std::function<void(const game::LevelManager&)> onFrame;
  };

  struct Report {
    int level = -1;
    std::string name;
    /// "Default", "ClickToEject" or "DriveVehicle".
    std::string inputType;
    /// "won", "lost" or "undecided" (the time cap passed first).
    std::string result;
    int score = 0;
    int stars = 0;
    /// Points of the HUD's air-time counter over the attempt (before the skin's multiplier).
    int airTimeScore = 0;
    /// Scored impacts by class (a break counts once, as a break).
    int impactsLow = 0;
    int impactsMedium = 0;
    int impactsBreak = 0;
    /// Names of the body parts that broke, each once, in the order of their first break.
    std::vector<std::string> brokenParts;
    int coins = 0;
    /// Enemies in the level, and how many of them died in the attempt.
    int enemies = 0;
    int enemiesKilled = 0;
    /// Whether the push (release, throw out of the vehicle) happened.
    bool pushed = false;
    /// Whether the end of the attempt left the result to the score: at rest inside a finish
    /// zone, or decided anywhere in a level without finish zones. Such an attempt is won with
    /// the level's minimum score and lost below it, whatever the thresholds are; any other
    /// attempt is lost (or undecided) at any score.
    bool scoreDecides = false;
    /// Metres, on the ground plane, from the level's spawn point to where the ragdoll root ended.
    double travel = 0.0;
    double seconds = 0.0;
    int64_t frames = 0;
    /// Of the frames from the push to the result with the torso above the kill height, the
    /// fraction in which the level camera shows the torso's centre in front of it and inside the
    /// central 90 % of the view (5 % margins on every side); unset when no frame counted (no push).
    std::optional<double> torsoInView;
    /// Of the same frames, the fraction in which the torso is in view and no solid level collider
    /// (layer Default) stands between the camera and it: what the player really sees of it.
    std::optional<double> torsoSeen;
    /// The frames that fraction counts.
    int64_t viewFrames = 0;
  };

  /// Plays the attempt. Returns 0 when it ran, 2 for bad options or content, 1 when the level
  /// cannot be played (no character, no camera, the screenshot failed); one line per problem in
  /// `errors`.
  static int Simulate(const Options& options, Report& report, std::vector<std::string>& errors);
  /// The report as one line of JSON.
  static std::string ToJson(const Report& report);
  /// A report read back from ToJson's line (another process's `sim --json`); false, leaving
  /// `report` as it was, when the text is not such a line.
  static bool FromJson(std::string_view text, Report& report);
  /// The command: the report as plain text or one line of JSON; the exit code of Simulate.
  static int Run(const Options& options, bool json, std::ostream& out, std::ostream& err);
  /// "X,Y" in pixels -> the two numbers; false for anything else.
  static bool ParseScreenPoint(const std::string& text, float& x, float& y);
  /// Whether a viewport point (x, y fractions of the view, z metres in front of the camera) lies
  /// in front of the camera's near plane and inside the central 90 % of the view.
  static bool InCentralView(float x, float y, float z, float nearClip);
};

}  // namespace pratfall
