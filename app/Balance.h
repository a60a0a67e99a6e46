#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Sim.h"
#include "game/LevelInputType.h"

namespace pratfall {

/// `pratfall balance`: plays a fixed grid of attempts at every level (or a range of them) with
/// `pratfall sim` and checks the rules that make a level worth playing: in a push level the aim
/// and the timing of the push decide, so the grid holds a three-star push and a losing one, the
/// weakest push never earns three stars, the torso's outcome changes with the power and the
/// strong pushes score more than the weak ones; every other level can be won. Across the push
/// levels a fixed share of the grid's pushes lose.
///
/// The grids, by input type: `Default` levels aim at the torso, the head and the pelvis at
/// powers 0.1, 0.3, 0.5, 0.7 and 0.9; `DriveVehicle` levels steer -8, -4, 0, 4 and 8 (`--steer`);
/// `ClickToEject` levels let go after 0.5, 1, 1.5, 2 and 2.5 seconds (`--release-at`). A level
/// whose attempts the sim cannot play (it refuses the grid's arguments, or fails) is reported as
/// not measurable, and that counts against it.
///
/// The attempts run through a Runner, so the same grid runs in parallel `pratfall sim`
/// processes (ProcessRunner, the command) or in this process (InProcessRunner, for tests), or
/// against a fake.
class Balance {
 public:
  /// What a level's grid varies besides the aim.
  enum class GridKind { Power, Steer, ReleaseAt };

  /// A level of the game scene's list.
  struct Level {
    /// 0-based index in the list (sim's --level).
    int index = -1;
    /// The template's name ("Level_01").
    std::string name;
    game::LevelInputType inputType = game::LevelInputType::Default;
  };

  /// One attempt of a grid: the body part aimed at (push grids only, else empty) and the push
  /// power (0 to 1), the steering (the sim's --steer) or the release time (seconds).
  struct GridPoint {
    std::string aim;
    float value = 0.0f;
  };

  struct Attempt {
    GridPoint point;
    Sim::Report report;
  };

  /// A level's grid and what the rules make of it.
  struct LevelResult {
    Level level;
    GridKind kind = GridKind::Power;
    /// Every attempt of the grid was played; when false, `error` says why the first one that
    /// failed did and `attempts` is empty.
    bool measured = false;
    std::string error;
    /// In grid order (see Grid).
    std::vector<Attempt> attempts;
    /// One line per rule the level breaks ("no push earns three stars"); empty when it holds them.
    std::vector<std::string> broken;
  };

  /// A whole run.
  struct Result {
    std::vector<LevelResult> levels;
    /// Pushes of the measured push levels, and how many of them lose.
    int pushAttempts = 0;
    int pushLosing = 0;
    /// The losing share is a rule only when the run covers every push level of the game.
    bool shareIsRule = false;
    /// Every broken rule, "Level_02: no push loses" (and the share's line), in level order.
    std::vector<std::string> broken;
  };

  /// Plays one attempt of a level's grid into `report`; false with a line in `error` when it
  /// could not be played. Called from `jobs` threads at once.
  using Runner = std::function<bool(const Level& level, GridKind kind, const GridPoint& point,
                                    Sim::Report& report, std::string& error)>;
  /// Told after each attempt: attempts done and attempts in the run.
  using Progress = std::function<void(int done, int total)>;

  /// Share of push-level pushes that should lose, inclusive bounds.
  static constexpr double kLosingShareMin = 0.25;
  static constexpr double kLosingShareMax = 0.65;

  static GridKind KindOf(game::LevelInputType inputType);
  /// The grid of a kind, in the order reports list it: for push grids aim by aim (torso, head,
  /// pelvis), each at every power from the weakest.
  static std::vector<GridPoint> Grid(GridKind kind);
  /// The sim arguments of one attempt, after `sim --level N`.
  static std::vector<std::string> SimArguments(GridKind kind, const GridPoint& point);

  /// Plays every level's grid with `runner` on `jobs` threads (at least one) and judges the
  /// levels. `coversEveryPushLevel` makes the losing share a rule.
  static Result Measure(const std::vector<Level>& levels, bool coversEveryPushLevel, const Runner& runner,
                        int jobs, const Progress& progress = {});
  /// Fills `result.broken` from the attempts of a measured level (or the reason it is not).
  static void Judge(LevelResult& result);

  /// Runs `executable sim --level N --json --content-dir DIR ...` as its own process per
  /// attempt and reads its report line. Safe to call from several threads.
  static Runner ProcessRunner(std::string executable, std::string contentDir);
  /// Runs the same command line inside this process, one attempt at a time (calls from several
  /// threads take turns).
  static Runner InProcessRunner(std::string contentDir);

  /// The levels of the game scene's list in `contentDir`, with their names and input types;
  /// false with the content's own lines in `errors` when the list cannot be read.
  static bool ReadLevels(const std::string& contentDir, std::vector<Level>& levels,
                         std::vector<std::string>& errors);
  /// "A-B" or "A" (0-based level indices) -> the first and last index; false for anything else.
  static bool ParseRange(const std::string& text, int& first, int& last);

  /// The run as one line of JSON.
  static std::string ToJson(const Result& result);
  /// The run as plain text: per level its wins, star histogram, best attempt and the outcomes
  /// grid value by grid value, then the losing share and the broken rules.
  static void WriteText(const Result& result, std::ostream& out);

  /// The most sim processes the command runs at once (each is a whole game).
  static constexpr int kMaxJobs = 256;
  struct Options {
    /// "A-B" or "A"; empty: every level.
    std::string levels;
    /// Parallel sim processes, up to kMaxJobs; 0: one per processor.
    int jobs = 0;
    std::string contentDir;
    /// The game to run `sim` with; empty: this program.
    std::string executable;
  };
  /// The command. Returns 0 when every rule holds, 1 naming each level that breaks one (and
  /// the share), 2 for bad arguments or content that has no level list. A progress bar goes to
  /// `err` when `progressBar` (standard error is a terminal).
  static int Run(const Options& options, bool json, bool progressBar, std::ostream& out, std::ostream& err);

  /// The stars an attempt earns: those of a win, none for anything else.
  static int EarnedStars(const Sim::Report& report);
};

}  // namespace pratfall
