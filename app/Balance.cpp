/*
 * Plays each level over a fixed grid of inputs through the `sim` command and holds the outcomes
 * against balance rules. Run reads the level list, picks the wanted range and hands it to Measure,
 * which builds one job for each grid point and lets worker threads call a Runner for it. A Runner
 * either starts a child process or runs the command line in this process; both read the report
 * back from the first line of output. Once the threads have joined, Judge fills in the broken
 * rules of each level, Measure adds the rule over all push levels, and ToJson or WriteText prints
 * the result.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/SceneRoots.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "game/LevelManager.h"
#include "helper_kit/level/ScenePrefabManager.h"

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawn so
// that a child runs with the same environment as this process.
extern char** environ;

namespace pratfall {

namespace {

// The order matters here: Judge takes the first aim as the torso when it looks for pushes that all
// end alike.
constexpr const char* kBalanceAims[] = {"torso", "head", "pelvis"};
// Must stay in rising order with at least four values: Judge reads index 0 as the weakest push,
// indices 0 and 1 as the weak group and index 3 onwards as the strong group.
constexpr float kBalancePowers[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
// Must keep an exact 0, since Judge finds the attempt that drives straight on by comparing the
// steer value with 0.
constexpr float kBalanceSteers[] = {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f};
constexpr float kBalanceReleaseTimes[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};

/// A grid value as the command line writes it: "0.1", "-8", "2.5".
std::string BalanceNumber(float value) {
  // The stream's default six significant digits hide the float's rounding: 0.1f is stored as about
  // 0.100000001 and still prints as "0.1".
  std::ostringstream text;
  text << value;
  return text.str();
}

// The result serves twice in the JSON: as the level's "grid" value and as the key under which each
// attempt stores its grid value.
const char* BalanceValueKey(Balance::GridKind kind) {
  switch (kind) {
    case Balance::GridKind::Power:
      return "power";
    case Balance::GridKind::Steer:
      return "steer";
    case Balance::GridKind::ReleaseAt:
      return "release_at";
  }
  return "power";
}

/// "torso 0.1", "steer -8", "release at 0.5 s".
std::string BalanceDescribe(Balance::GridKind kind, const Balance::GridPoint& point) {
  switch (kind) {
    case Balance::GridKind::Power:
      return point.aim + " " + BalanceNumber(point.value);
    case Balance::GridKind::Steer:
      return "steer " + BalanceNumber(point.value);
    case Balance::GridKind::ReleaseAt:
      return "release at " + BalanceNumber(point.value) + " s";
  }
  return "";
}

/// "won 47000 (2 stars)", "lost 12000".
std::string BalanceOutcome(const Sim::Report& report) {
  // The score is shown for wins and losses alike, but stars only when they were earned, so a lost
  // attempt never mentions any.
  std::string text = report.result + " " + std::to_string(report.score);
  const int stars = Balance::EarnedStars(report);
  if (stars > 0) {
    text += " (" + std::to_string(stars) + (stars == 1 ? " star)" : " stars)");
  }
  return text;
}

bool BalanceWon(const Sim::Report& report) {
  return report.result == "won";
}

/// The attempt a player would show off: the most stars, then the highest score; null for none.
const Balance::Attempt* BalanceBest(const Balance::LevelResult& level) {
  const Balance::Attempt* best = nullptr;
  for (const Balance::Attempt& attempt : level.attempts) {
    // Pairs compare by stars first and by score only when the stars are equal: (2, 40000) beats
    // (1, 90000). Lost attempts have 0 stars, so in a level without a starred win the highest
    // score decides.
    const auto rank = [](const Balance::Attempt& a) {
      return std::make_pair(Balance::EarnedStars(a.report), a.report.score);
    };
    // Strictly greater, so of two equal attempts the earlier one in the grid is kept and the
    // answer does not depend on which thread finished first.
    if (best == nullptr || rank(attempt) > rank(*best)) {
      best = &attempt;
    }
  }
  return best;
}

/// Stars earned over the level's attempts: [none, one, two, three].
std::vector<int> BalanceStarHistogram(const Balance::LevelResult& level) {
  std::vector<int> histogram(4, 0);
  for (const Balance::Attempt& attempt : level.attempts) {
    // The clamp keeps the index inside the four slots whatever star count a report carries.
    histogram[static_cast<size_t>(std::clamp(Balance::EarnedStars(attempt.report), 0, 3))] += 1;
  }
  return histogram;
}

int BalanceWins(const Balance::LevelResult& level) {
  return static_cast<int>(std::count_if(level.attempts.begin(), level.attempts.end(),
                                        [](const Balance::Attempt& a) { return BalanceWon(a.report); }));
}

// Rounded to the nearest whole percent, so 7 of 15 gives 47. An empty whole gives 0 instead of a
// division by zero.
int BalancePercent(int part, int whole) {
  return whole > 0 ? static_cast<int>(std::lround(100.0 * part / whole)) : 0;
}

/// "25-65 %".
std::string BalanceShareBounds() {
  return std::to_string(std::lround(100.0 * Balance::kLosingShareMin)) + "-" +
         std::to_string(std::lround(100.0 * Balance::kLosingShareMax)) + " %";
}

/// Reads a pipe into `into` until it closes; false when it has closed.
bool BalanceDrain(int fd, std::string& into) {
  // One call makes one read of at most 4096 bytes; the caller's poll loop comes back for the rest.
  // A read of 0 bytes means the pipe is at its end and gives false, as does any error other than
  // an interrupted call, which is worth another try.
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<size_t>(got));
    return true;
  }
  return got < 0 && errno == EINTR;
}

/// Runs `argv` to its end with its standard output and error kept apart; returns its exit code,
/// 128 + the signal that ended it, or -1 (with `err` saying why) when it could not start.
int BalanceRunChild(const std::vector<std::string>& argv, std::string& out, std::string& err) {
  // Close-on-exec pipes: a child started at the same time by another thread must not inherit
  // them, or this child's output would never close.
  int outPipe[2];
  // Index 0 of a pipe is the end read here, index 1 the end the child writes to.
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    err = std::string("cannot make a pipe: ") + std::strerror(errno);
    return -1;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    err = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies that dup2 makes do not carry the close-on-exec flag, so the child keeps its
  // standard output and error while the original pipe ends vanish when it starts.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) {
    // posix_spawn wants pointers to non-const characters but does not change the strings. The
    // pointers stay valid because `argv` outlives the call.
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  pid_t pid = -1;
  // args[0] is used as a path and is not looked up in PATH. The call returns its error number
  // directly, which is why `spawned` rather than errno is turned into text below.
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its copies of the write ends, or the pipes would never report their
  // end and the loop below would wait forever.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    err = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return -1;
  }
  // Both pipes are watched together. Reading one to its end before the other could hang: a child
  // blocked on a full error pipe would never finish its output.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* into[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up can arrive while data is still waiting in the pipe, so it leads to a read like
      // any other event; only the read that finds nothing more closes the pipe.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
          !BalanceDrain(fds[i].fd, *into[i])) {
        close(fds[i].fd);
        // poll skips entries with a negative descriptor, so the finished pipe stays in the array
        // without waking the loop again.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Only has work to do when poll itself failed. Closing the read ends before waiting keeps a
  // child that is still writing from blocking on a full pipe while this process waits for it.
  for (pollfd& p : fds) {
    if (p.fd >= 0) {
      close(p.fd);
    }
  }
  int status = 0;
  // Waiting also collects the child's exit status, without which it would remain as a zombie. A
  // signal that interrupts the wait only repeats it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  // A child ended by signal 9, for example, gives 137, so it reads as a failure just like a
  // nonzero exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The first line of a sim's standard error without the program's prefix, else the exit code.
std::string BalanceChildError(const std::string& err, int code) {
  // When there is no newline, find gives npos and substr takes the whole text.
  std::string line = err.substr(0, err.find('\n'));
  const std::string prefix = "pratfall: ";
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // "pratfall: no such level" becomes "sim: no such level".
  if (line.rfind(prefix, 0) == 0) {
    line = line.substr(prefix.size());
  }
  if (line.empty()) {
    line = "exited with code " + std::to_string(code);
  }
  return "sim: " + line;
}

/// The sim command line of one attempt, after the program's name.
std::vector<std::string> BalanceSimCommand(const Balance::Level& level, Balance::GridKind kind,
                                           const Balance::GridPoint& point, const std::string& contentDir) {
  // For level 3 with the head aim at power 0.7 and no content directory this gives: sim --level 3
  // --json --aim head --power 0.7. The caller puts the program's name in front.
  std::vector<std::string> args = {"sim", "--level", std::to_string(level.index), "--json"};
  if (!contentDir.empty()) {
    args.insert(args.end(), {"--content-dir", contentDir});
  }
  const std::vector<std::string> grid = Balance::SimArguments(kind, point);
  args.insert(args.end(), grid.begin(), grid.end());
  return args;
}

}  // namespace

// A report may carry a star count for a lost attempt too; it counts as 0 here. Rules and printed
// results take their stars from this method and not from the report, so they agree with each
// other.
int Balance::EarnedStars(const Sim::Report& report) {
  return BalanceWon(report) ? report.stars : 0;
}

// Chooses what is varied in a level: the steering when the player drives, the moment of release
// when the player lets a character go, otherwise aim and power.
Balance::GridKind Balance::KindOf(game::LevelInputType inputType) {
  switch (inputType) {
    case game::LevelInputType::DriveVehicle:
      return GridKind::Steer;
    case game::LevelInputType::ClickToEject:
      return GridKind::ReleaseAt;
    case game::LevelInputType::Default:
      break;
  }
  return GridKind::Power;
}

// A push level gets every aim with every power, 3 x 5 = 15 points, grouped by aim; the other two
// kinds get 5 points each with an empty aim. The values are copied unchanged from the tables,
// which is what allows Judge and WriteText to compare them with == later.
std::vector<Balance::GridPoint> Balance::Grid(GridKind kind) {
  std::vector<GridPoint> grid;
  switch (kind) {
    case GridKind::Power:
      for (const char* aim : kBalanceAims) {
        for (float power : kBalancePowers) {
          grid.push_back({aim, power});
        }
      }
      break;
    case GridKind::Steer:
      for (float steer : kBalanceSteers) {
        grid.push_back({"", steer});
      }
      break;
    case GridKind::ReleaseAt:
      for (float seconds : kBalanceReleaseTimes) {
        grid.push_back({"", seconds});
      }
      break;
  }
  return grid;
}

std::vector<std::string> Balance::SimArguments(GridKind kind, const GridPoint& point) {
  switch (kind) {
    case GridKind::Power:
      return {"--aim", point.aim, "--power", BalanceNumber(point.value)};
    case GridKind::Steer:
      return {"--steer", BalanceNumber(point.value)};
    case GridKind::ReleaseAt:
      return {"--release-at", BalanceNumber(point.value)};
  }
  return {};
}

// Expects the attempts to be complete and writes only `broken`, which it clears first, so judging
// the same level again does not double the lines. Except for a level that could not be measured,
// the rules are checked independently and one level can break several.
void Balance::Judge(LevelResult& result) {
  result.broken.clear();
  if (!result.measured) {
    result.broken.push_back("not measurable: " + result.error);
    // Without attempts the other rules mean nothing, so a level that could not be measured gets
    // this one line.
    return;
  }
  for (const Attempt& attempt : result.attempts) {
    if (!attempt.report.pushed) {
      result.broken.push_back("the attempt " + BalanceDescribe(result.kind, attempt.point) +
                              " never started");
    }
  }
  const bool push = result.kind == GridKind::Power;
  const std::string noun = push ? "push" : "attempt";
  // Makes a test for an exact number of stars; the count is captured by value, so the returned
  // test stays usable after this call ends.
  const auto earns = [](int stars) {
    return [stars](const Attempt& a) { return EarnedStars(a.report) == stars; };
  };
  const auto& attempts = result.attempts;
  if (std::none_of(attempts.begin(), attempts.end(), earns(3))) {
    result.broken.push_back("no " + noun + " earns three stars");
  }
  if (BalanceWins(result) == static_cast<int>(attempts.size())) {
    result.broken.push_back("every " + noun + " wins");
  }
  // What the player does least: the weakest push, or driving straight on. A release has no such
  // point: every moment is a choice.
  if (result.kind != GridKind::ReleaseAt) {
    // The weakest point is 0.1 for a push and 0 for steering. A push at 0.1 is tested for all
    // three aims, and one of them with three stars is enough to break the rule.
    const float weakest = push ? kBalancePowers[0] : 0.0f;
    if (std::any_of(attempts.begin(), attempts.end(), [&](const Attempt& a) {
          return a.point.value == weakest && EarnedStars(a.report) == 3;
        })) {
      result.broken.push_back(push ? "a push at power " + BalanceNumber(weakest) + " earns three stars"
                                   : std::string("driving straight on (steer 0) earns three stars"));
    }
  }
  // A push level's torso aim, or the whole grid of a released or driven level.
  std::vector<std::pair<std::string, int>> outcomes;
  // An outcome here is the result and the earned stars without the score: five lost torso pushes
  // with five different scores still count as one outcome, while a win with one star and a win
  // with two do not.
  for (const Attempt& a : attempts) {
    if (!push || a.point.aim == kBalanceAims[0]) {
      outcomes.emplace_back(a.report.result, EarnedStars(a.report));
    }
  }
  if (!outcomes.empty() &&
      std::all_of(outcomes.begin(), outcomes.end(), [&](const auto& o) { return o == outcomes[0]; })) {
    result.broken.push_back((push ? std::string("the torso push gives one outcome at every power (")
                                  : std::string("every attempt gives one outcome (")) +
                            outcomes[0].first + ", " + std::to_string(outcomes[0].second) + " stars)");
  }
  // The remaining rule compares powers, which the other kinds of level do not have.
  if (!push) {
    return;
  }
  // The two weakest against the two strongest powers of the grid, over every aim.
  const float weakUpTo = kBalancePowers[1];
  // Powers 0.1 and 0.3 are the weak group and 0.7 and 0.9 the strong one, so with three aims each
  // group has six attempts. 0.5 belongs to neither.
  const float strongFrom = kBalancePowers[3];
  double weakSum = 0.0;
  double strongSum = 0.0;
  int weakCount = 0;
  int strongCount = 0;
  for (const Attempt& a : attempts) {
    if (a.point.value <= weakUpTo) {
      weakSum += a.report.score;
      ++weakCount;
    } else if (a.point.value >= strongFrom) {
      strongSum += a.report.score;
      ++strongCount;
    }
  }
  const double weakMean = weakCount > 0 ? weakSum / weakCount : 0.0;
  const double strongMean = strongCount > 0 ? strongSum / strongCount : 0.0;
  // Equal averages break the rule as well: strong pushes must score more, not merely as much.
  if (strongCount > 0 && weakCount > 0 && !(strongMean > weakMean)) {
    result.broken.push_back("the strong pushes (" + BalanceNumber(strongFrom) + " and up) score " +
                            std::to_string(std::lround(strongMean)) +
                            " on average, no more than the weak ones (" + BalanceNumber(weakUpTo) +
                            " and down) with " + std::to_string(std::lround(weakMean)));
  }
}

// Works in three steps: builds every result slot and the job queue, plays the jobs on up to `jobs`
// threads, then judges on the calling thread. The runner must bear being called from several
// threads at once when more than one is used. `coversEveryPushLevel` decides whether the share of
// losing pushes is a rule or only a figure.
Balance::Result Balance::Measure(const std::vector<Level>& levels, bool coversEveryPushLevel,
                                 const Runner& runner, int jobs, const Progress& progress) {
  Result result;
  // Holds indices rather than pointers, because `result.levels` is still growing while the queue
  // is filled.
  struct Job {
    size_t level;
    size_t point;
  };
  std::vector<Job> queue;
  std::vector<std::vector<GridPoint>> grids;
  for (const Level& level : levels) {
    LevelResult entry;
    entry.level = level;
    entry.kind = KindOf(level.inputType);
    entry.measured = true;
    grids.push_back(Grid(entry.kind));
    for (const GridPoint& point : grids.back()) {
      // Both sizes are read before the matching push_back, so they are the positions this attempt
      // and its level are about to take.
      queue.push_back({result.levels.size(), entry.attempts.size()});
      entry.attempts.push_back({point, Sim::Report()});
    }
    result.levels.push_back(std::move(entry));
  }

  // Each attempt's outcome lands in its own slot; only the failures and the count are shared.
  std::vector<std::string> failures(queue.size());
  // Kept apart from the attempts and in queue order, so that the failure reported for a level does
  // not depend on the order in which threads finish.
  std::vector<char> failed(queue.size(), 0);
  std::atomic<size_t> next{0};
  std::mutex doneLock;
  int done = 0;
  const int total = static_cast<int>(queue.size());
  const auto work = [&] {
    // The atomic increment hands each index to exactly one thread. No thread touches another's
    // attempt, and the vectors no longer change size, so these references stay valid without a
    // lock.
    for (size_t i = next++; i < queue.size(); i = next++) {
      LevelResult& entry = result.levels[queue[i].level];
      Attempt& attempt = entry.attempts[queue[i].point];
      std::string error;
      // Runs outside the lock, as this is the slow part that should overlap between threads.
      const bool played = runner(entry.level, entry.kind, attempt.point, attempt.report, error);
      // Held to the end of the loop body, so progress calls never overlap and `done` rises by one
      // from call to call. A progress function should therefore be quick.
      std::lock_guard<std::mutex> hold(doneLock);
      if (!played) {
        failed[i] = 1;
        failures[i] = error.empty() ? "the attempt could not be played" : error;
      }
      ++done;
      if (progress) {
        progress(done, total);
      }
    }
  };
  // No more threads than jobs. The inner max keeps the upper bound at 1 for an empty queue, since
  // clamp needs bounds in order.
  const int threads = std::clamp(jobs, 1, std::max(1, total));
  if (threads == 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back(work);
    }
    for (std::thread& t : pool) {
      // From here on only the calling thread uses the results, so the steps below need no lock.
      t.join();
    }
  }

  for (size_t i = 0; i < queue.size(); ++i) {
    LevelResult& entry = result.levels[queue[i].level];
    // One failed attempt makes the whole level unmeasured. Testing `measured` keeps the first
    // failure in grid order and ignores later ones.
    if (failed[i] != 0 && entry.measured) {
      entry.measured = false;
      entry.error = BalanceDescribe(entry.kind, entry.attempts[queue[i].point].point) + ": " + failures[i];
    }
  }
  for (LevelResult& entry : result.levels) {
    if (!entry.measured) {
      // The attempts that did succeed go too, so a partly played level adds nothing to wins, stars
      // or the share of losing pushes.
      entry.attempts.clear();
    }
    Judge(entry);
    if (entry.measured && entry.kind == GridKind::Power) {
      result.pushAttempts += static_cast<int>(entry.attempts.size());
      // Everything that is not a win counts as losing. A push level with 6 wins adds 15 attempts
      // and 9 losing ones.
      result.pushLosing += static_cast<int>(entry.attempts.size()) - BalanceWins(entry);
    }
    for (const std::string& line : entry.broken) {
      result.broken.push_back(entry.level.name + ": " + line);
    }
  }
  // The bounds are meant for all push levels together, so a run over some of them reports the
  // share without judging it. With no measured pushes there is nothing to divide by.
  result.shareIsRule = coversEveryPushLevel && result.pushAttempts > 0;
  if (result.shareIsRule) {
    const double share = static_cast<double>(result.pushLosing) / result.pushAttempts;
    // Both bounds belong to the allowed range. The test uses the exact share, while the message
    // shows it rounded to a whole percent.
    if (share < kLosingShareMin || share > kLosingShareMax) {
      result.broken.push_back(
          "push levels: " + std::to_string(BalancePercent(result.pushLosing, result.pushAttempts)) +
          " % of the pushes lose, not " + BalanceShareBounds());
    }
  }
  return result;
}

// The returned runner owns its copies of both strings and changes nothing shared, so several
// threads can call it at once, each with a child of its own.
Balance::Runner Balance::ProcessRunner(std::string executable, std::string contentDir) {
  return [executable = std::move(executable), contentDir = std::move(contentDir)](
             const Level& level, GridKind kind, const GridPoint& point, Sim::Report& report,
             std::string& error) {
    std::vector<std::string> argv = BalanceSimCommand(level, kind, point, contentDir);
    argv.insert(argv.begin(), executable);
    std::string out;
    std::string err;
    const int code = BalanceRunChild(argv, out, err);
    if (code != 0) {
      // A negative code means BalanceRunChild has put its own reason into `err`; otherwise the
      // text is what the child printed.
      error = code < 0 ? err : BalanceChildError(err, code);
      return false;
    }
    // Only the first line is read as the report; anything the child prints after it is ignored.
    if (!Sim::FromJson(out.substr(0, out.find('\n')), report)) {
      error = "sim: no report line in its output";
      return false;
    }
    return true;
  };
}

Balance::Runner Balance::InProcessRunner(std::string contentDir) {
  return [contentDir = std::move(contentDir)](const Level& level, GridKind kind, const GridPoint& point,
                                              Sim::Report& report, std::string& error) {
    // The command line prints to the standard streams and the engine has one instance at a time.
    static std::mutex oneAtATime;
    // The lock is shared by every runner made here, so more threads in Measure do not make these
    // attempts overlap.
    std::lock_guard<std::mutex> hold(oneAtATime);
    std::vector<std::string> args = BalanceSimCommand(level, kind, point, contentDir);
    args.insert(args.begin(), "pratfall");
    std::vector<char*> argv;
    for (std::string& a : args) {
      // The pointers lead into the strings of `args`, which must not change or go away until the
      // command line has returned.
      argv.push_back(a.data());
    }
    std::ostringstream out;
    std::ostringstream err;
    // The standard streams write into local buffers during the call. They must be put back before
    // this function returns, because `out` and `err` are destroyed with it.
    std::streambuf* coutWas = std::cout.rdbuf(out.rdbuf());
    std::streambuf* cerrWas = std::cerr.rdbuf(err.rdbuf());
    const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(coutWas);
    std::cerr.rdbuf(cerrWas);
    if (code != 0) {
      error = BalanceChildError(err.str(), code);
      return false;
    }
    const std::string text = out.str();
    if (!Sim::FromJson(text.substr(0, text.find('\n')), report)) {
      error = "sim: no report line in its output";
      return false;
    }
    return true;
  };
}

// `levels` starts empty, while errors are added to what `errors` already holds. It can return
// false with levels filled in, when the list was found but loading reported errors, so a caller
// has to look at the return value first.
bool Balance::ReadLevels(const std::string& contentDir, std::vector<Level>& levels,
                         std::vector<std::string>& errors) {
  levels.clear();
  engine::LogCapture quiet;
  auto assets = std::make_shared<engine::AssetDatabase>(contentDir);
  assets->SetDeferredTemplates(true);
  const std::vector<std::string>& scenes = assets->Project().Scenes();
  // The level list is looked for in the project's second scene, index 1. With fewer scenes nothing
  // is loaded, and the missing list is reported below.
  std::shared_ptr<engine::Template> scene =
      scenes.size() > 1 ? assets->Load<engine::Template>(scenes[1]) : nullptr;
  const auto* list = scene ? FindSceneRootComponent<helperkit::ScenePrefabManager>(*scene) : nullptr;
  if (list == nullptr) {
    errors.insert(errors.end(), assets->Errors().begin(), assets->Errors().end());
    errors.push_back("the game scene has no level list (no ScenePrefabManager)");
    return false;
  }
  for (int i = 0; i < list->SceneCount(); ++i) {
    // An entry without a template or root object keeps its place, the name "level N" and the
    // default input type, so that `index` always matches the position in the list, the number `sim
    // --level` is given.
    Level level;
    level.index = i;
    level.name = "level " + std::to_string(i);
    const std::shared_ptr<engine::Template>& levelTemplate = list->ScenePrefabs()[static_cast<size_t>(i)];
    if (const engine::GameObject* root = levelTemplate ? levelTemplate->Root() : nullptr) {
      level.name = root->GetName();
      if (const auto* manager = root->GetComponent<game::LevelManager>()) {
        level.inputType = manager->m_inputType;
      }
    }
    levels.push_back(level);
  }
  if (!assets->Errors().empty()) {
    errors.insert(errors.end(), assets->Errors().begin(), assets->Errors().end());
    return false;
  }
  return true;
}

// Takes "4" as 4 to 4 and "2-5" as 2 to 5. "5-2", "-3", "3-" and "1-2-3" are refused, the last
// because the text after the first dash is not all digits. `first` and `last` change only on
// success; the upper limit is left to the caller.
bool Balance::ParseRange(const std::string& text, int& first, int& last) {
  const auto whole = [](const std::string& part, int& into) {
    // Six digits at most keep the number well inside the range of an int, so std::stoi cannot
    // throw for being out of range.
    if (part.empty() || part.size() > 6 ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
      return false;
    }
    into = std::stoi(part);
    return true;
  };
  const size_t dash = text.find('-');
  int a = 0;
  int b = 0;
  if (dash == std::string::npos) {
    if (!whole(text, a)) {
      return false;
    }
    b = a;
  } else if (!whole(text.substr(0, dash), a) || !whole(text.substr(dash + 1), b) || b < a) {
    return false;
  }
  first = a;
  last = b;
  return true;
}

// Levels that could not be measured are listed too, with an "error", zero wins and an empty list
// of attempts, so a reader finds the same main keys for every level.
std::string Balance::ToJson(const Result& result) {
  engine::JsonValue line = engine::JsonValue::MakeObject();
  engine::JsonValue levels = engine::JsonValue::MakeArray();
  for (const LevelResult& entry : result.levels) {
    engine::JsonValue level = engine::JsonValue::MakeObject();
    level.Set("level", entry.level.index);
    level.Set("name", entry.level.name);
    level.Set("input_type", engine::EnumName(entry.level.inputType));
    level.Set("grid", BalanceValueKey(entry.kind));
    level.Set("measurable", entry.measured);
    if (!entry.measured) {
      level.Set("error", entry.error);
    }
    const int wins = BalanceWins(entry);
    level.Set("wins", wins);
    // Shares are rounded to three decimals: 7 wins of 15 give 0.467.
    level.Set("win_rate",
              entry.attempts.empty()
                  ? 0.0
                  : std::round(1000.0 * wins / static_cast<double>(entry.attempts.size())) / 1000.0);
    engine::JsonValue stars = engine::JsonValue::MakeArray();
    for (int count : BalanceStarHistogram(entry)) {
      stars.Push(count);
    }
    level.Set("stars", std::move(stars));
    engine::JsonValue attempts = engine::JsonValue::MakeArray();
    const Attempt* best = BalanceBest(entry);
    // Keeps its default value when the level has no attempts.
    engine::JsonValue bestJson;
    for (const Attempt& a : entry.attempts) {
      engine::JsonValue attempt = engine::JsonValue::MakeObject();
      if (entry.kind == GridKind::Power) {
        attempt.Set("aim", a.point.aim);
      }
      attempt.Set(BalanceValueKey(entry.kind), a.point.value);
      attempt.Set("result", a.report.result);
      attempt.Set("score", a.report.score);
      attempt.Set("stars", EarnedStars(a.report));
      attempt.Set("score_decides", a.report.scoreDecides);
      attempt.Set("travel", std::round(a.report.travel * 100.0) / 100.0);
      attempt.Set("pushed", a.report.pushed);
      // Compares addresses, which works because `best` points into the very vector this loop walks
      // by reference. The copy has to be taken before the attempt is moved into the list.
      if (&a == best) {
        bestJson = attempt;
      }
      attempts.Push(std::move(attempt));
    }
    level.Set("best", std::move(bestJson));
    level.Set("attempts", std::move(attempts));
    engine::JsonValue broken = engine::JsonValue::MakeArray();
    for (const std::string& rule : entry.broken) {
      broken.Push(rule);
    }
    level.Set("broken", std::move(broken));
    levels.Push(std::move(level));
  }
  line.Set("levels", std::move(levels));
  line.Set("push_attempts", result.pushAttempts);
  line.Set("push_losing", result.pushLosing);
  line.Set("push_losing_share",
           result.pushAttempts > 0
               ? std::round(1000.0 * result.pushLosing / static_cast<double>(result.pushAttempts)) / 1000.0
               : 0.0);
  line.Set("share_is_rule", result.shareIsRule);
  engine::JsonValue broken = engine::JsonValue::MakeArray();
  for (const std::string& rule : result.broken) {
    broken.Push(rule);
  }
  line.Set("broken", std::move(broken));
  line.Set("ok", result.broken.empty());
  return engine::WriteJson(line, false);
}

void Balance::WriteText(const Result& result, std::ostream& out) {
  for (const LevelResult& entry : result.levels) {
    out << entry.level.name << " (" << entry.level.index << ", " << engine::EnumName(entry.level.inputType)
        << "): ";
    if (!entry.measured) {
      out << "not measurable: " << entry.error << '\n';
      continue;
    }
    const int wins = BalanceWins(entry);
    const int count = static_cast<int>(entry.attempts.size());
    const std::vector<int> stars = BalanceStarHistogram(entry);
    out << "wins " << wins << " of " << count << " (" << BalancePercent(wins, count)
        << " %), stars 0/1/2/3: " << stars[0] << " " << stars[1] << " " << stars[2] << " " << stars[3];
    if (const Attempt* best = BalanceBest(entry)) {
      out << ", best " << BalanceDescribe(entry.kind, best->point) << ": " << BalanceOutcome(best->report);
    }
    out << '\n';
    // Grid value by grid value: the outcome of each aim at that power, or the one attempt.
    std::vector<float> values;
    for (const Attempt& a : entry.attempts) {
      if (std::find(values.begin(), values.end(), a.point.value) == values.end()) {
        values.push_back(a.point.value);
      }
    }
    for (float value : values) {
      out << "  "
          << (entry.kind == GridKind::Power   ? "power "
              : entry.kind == GridKind::Steer ? "steer "
                                              : "release at ")
          << BalanceNumber(value) << (entry.kind == GridKind::ReleaseAt ? " s" : "") << ":";
      bool first = true;
      for (const Attempt& a : entry.attempts) {
        // Exact float comparison is fine, as both sides are copies of the same table entry.
        if (a.point.value != value) {
          continue;
        }
        out << (first ? " " : ", ") << (a.point.aim.empty() ? "" : a.point.aim + " ")
            << BalanceOutcome(a.report);
        first = false;
      }
      out << '\n';
    }
  }
  if (result.pushAttempts > 0) {
    out << "push levels: " << result.pushLosing << " of " << result.pushAttempts << " pushes lose ("
        << BalancePercent(result.pushLosing, result.pushAttempts) << " %; " << BalanceShareBounds()
        << " wanted" << (result.shareIsRule ? "" : ", not a rule for a part of the levels") << ")\n";
  }
  if (result.broken.empty()) {
    out << "every rule holds\n";
    return;
  }
  out << "broken rules:\n";
  for (const std::string& line : result.broken) {
    out << "  " << line << '\n';
  }
}

// Returns 0 when every rule holds, 1 when a rule is broken or this program's own path cannot be
// found, and 2 when the levels cannot be read or an option is out of range. Results go to `out`;
// errors and the progress bar go to `err`, so JSON output stays free of them.
int Balance::Run(const Options& options, bool json, bool progressBar, std::ostream& out, std::ostream& err) {
  std::vector<Level> levels;
  std::vector<std::string> errors;
  if (!ReadLevels(options.contentDir, levels, errors)) {
    for (const std::string& line : errors) {
      err << "pratfall: " << line << '\n';
    }
    return 2;
  }
  if (levels.empty()) {
    err << "pratfall: the game scene lists no levels\n";
    return 2;
  }
  int first = 0;
  // Without a --levels option the range stays at the whole list.
  int last = static_cast<int>(levels.size()) - 1;
  if (!options.levels.empty() &&
      (!ParseRange(options.levels, first, last) || last >= static_cast<int>(levels.size()))) {
    err << "pratfall: --levels takes A-B or A, level indices from 0 to " << levels.size() - 1 << '\n';
    return 2;
  }
  // 0 passes as "not given" and is replaced by the number of hardware threads further down.
  if (options.jobs < 0 || options.jobs > kMaxJobs) {
    err << "pratfall: --jobs takes a number of processes (1 to " << kMaxJobs << ")\n";
    return 2;
  }
  std::string executable = options.executable;
  if (executable.empty()) {
    std::error_code failed;
    // On Linux this link names the running program, so the attempts are played by the same build
    // that measures them.
    executable = std::filesystem::read_symlink("/proc/self/exe", failed).string();
    if (failed || executable.empty()) {
      err << "pratfall: cannot find this program to run sim with\n";
      return 1;
    }
  }
  // The end is exclusive, hence the + 1: the range 2-4 takes three levels.
  const std::vector<Level> chosen(levels.begin() + first, levels.begin() + last + 1);
  // Looks for a push level outside the range. Leaving out only driven or released levels still
  // counts as covering every push level, so the share stays a rule.
  const bool everyPushLevel = std::none_of(levels.begin(), levels.end(), [&](const Level& level) {
    return level.inputType == game::LevelInputType::Default && (level.index < first || level.index > last);
  });
  const int jobs =
      options.jobs > 0 ? options.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  Progress bar;
  if (progressBar) {
    bar = [&err](int done, int total) {
      constexpr int width = 30;
      // Whole-number division: 15 of 60 fills 7 of the 30 places, and the bar is full only when
      // the last attempt is done.
      const int filled = total > 0 ? done * width / total : width;
      err << "\rbalance [" << std::string(static_cast<size_t>(filled), '#')
          << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/" << total
          << std::flush;
    };
  }
  const Result result =
      Measure(chosen, everyPushLevel, ProcessRunner(executable, options.contentDir), jobs, bar);
  if (progressBar) {
    // Writes spaces over the bar and returns to the start of the line, so that the text printed
    // next does not mix with what is left of it.
    err << "\r" << std::string(60, ' ') << "\r" << std::flush;
  }
  if (json) {
    out << ToJson(result) << '\n';
  } else {
    WriteText(result, out);
  }
  return result.broken.empty() ? 0 : 1;
}

}  // namespace pratfall
