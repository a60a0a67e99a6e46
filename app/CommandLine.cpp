/*
 * Turns the program's arguments into one run and hands back its exit code. Each Add function
 * registers options with CLI11, binding them to fields of an argument struct, and RunCommandLine
 * keeps those structs alive on its stack while the parser writes into them. After parsing,
 * FinishGameOptions converts and cross-checks the game options, whatever command was chosen, and
 * then the first parsed command is run; with none, the game itself starts. Values that need more
 * than CLI11's own conversion, such as a WxH size, are first read as text, where an empty string
 * means the option was not given.
 */
#include "app/CommandLine.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "app/AnalyticsStats.h"
#include "app/Balance.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "app/NavMeshBake.h"
#include "app/OpenWindowOption.h"
#include "app/RunOptions.h"
#include "app/SandboxRagdollDrop.h"
#include "app/SaveTools.h"
#include "app/Sim.h"
#include "engine/time/DateTime.h"

namespace pratfall {

namespace {

// "1280x720" -> width and height; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // For "1280x720" this is 4, so the width is read from "1280" and the height from "720". The
  // split is at the first 'x', so in "1280x720x2" the rest is "720x2" and is refused below.
  size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  // std::stoi throws when a side has no digits, as in "x720", or when the number does not fit an
  // int; both end in the catch and count as an ordinary refusal.
  try {
    size_t used = 0;
    int w = std::stoi(text.substr(0, x), &used);
    // std::stoi stops quietly at the first character it cannot use. "12a0x720" gives 12 with one
    // stop after 2 characters instead of 4, so comparing the count rejects trailing junk.
    if (used != x) {
      return false;
    }
    std::string rest = text.substr(x + 1);
    int h = std::stoi(rest, &used);
    // The same whole-text test for the height, then the limits for both sides: 16 and 16384 are
    // accepted, 15 and 16385 are not. Negative numbers fall to the lower limit.
    if (used != rest.size() || w < 16 || h < 16 || w > 16384 || h > 16384) {
      return false;
    }
    // Written after every test has passed, so a refused text leaves the caller's width and height
    // as they were.
    width = w;
    height = h;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// The game run's options and the texts that are read into them after parsing.
struct GameArguments {
  RunOptions options;
  // Raw text of --window, --now, --ad-sim and --consent in this and the next fields;
  // FinishGameOptions turns them into values in `options` once parsing is done.
  std::string window;
  std::string now;
  std::string adSim;
  std::string consent;
};

// The command pointer is owned by the CLI11 app and stays null until AddContentCommands sets it.
// RunCommandLine calls parsed() on it without a null test, so registration has to come first; the
// other argument structs follow the same rule.
struct ContentCheckArguments {
  CLI::App* command = nullptr;
  std::string dir;
  bool json = false;
};

struct NavMeshArguments {
  CLI::App* bake = nullptr;
  // The -1 never reaches a bake, because --level is required whenever `navmesh bake` is used.
  int level = -1;
  std::string contentDir;
};

// Holds the arguments of both `save` commands side by side, as each is registered before it is
// known which one is asked for.
struct SaveArguments {
  CLI::App* dump = nullptr;
  std::string dumpFile;
  bool dumpJson = false;
  CLI::App* check = nullptr;
  std::string checkFile;
  int checkLevels = 0;
  bool checkJson = false;
};

struct SandboxArguments {
  CLI::App* drop = nullptr;
  SandboxRagdollDrop::Options options;
  bool json = false;
};

struct SimArguments {
  CLI::App* command = nullptr;
  Sim::Options options;
  std::string aim;
  std::string aimScreen;
  // Optional so that leaving out --skin stays distinct from asking for a skin by number, 0
  // included.
  std::optional<int> skin;
  std::string window;
  bool json = false;
};

// Has no folder of its own: the store is looked up through the program's --data-dir, which the
// command lets through to the parent.
struct StatsArguments {
  CLI::App* command = nullptr;
  bool json = false;
};

struct BalanceArguments {
  CLI::App* command = nullptr;
  Balance::Options options;
  bool json = false;
};

// Binds the options by reference, so `game` must outlive the parse. Flag combinations that CLI11
// can express are refused here with excludes(); those that depend on converted values or need
// their own message are left to FinishGameOptions.
void AddGameOptions(CLI::App& app, GameArguments& game) {
  RunOptions& options = game.options;
  app.add_flag("--headless", options.headless,
               "Run without a window or audio (the clocks follow the frames)");
  app.add_option("--frames", options.frames, "Quit normally after N frames");
  app.add_option("--window", game.window, "Window (or headless screen) size, WxH");
  app.add_option("--seed", options.seed, "Seed of the random source all game randomness draws from");
  // An empty folder name would quietly mean the player's own folder.
  app.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and the log")
      ->check(CLI::Validator(
          [](const std::string& dir) { return dir.empty() ? std::string("the folder name is empty") : ""; },
          "DIR"));
  app.add_option("--content-dir", options.contentDir, "Content folder (default: the installed content)");
  // The file is tested during parsing, so a missing script ends the program with a message before
  // any window or engine exists. The pointer is kept for the exclusion that follows.
  auto* inputScriptOption = app.add_option("--input-script", options.inputScript,
                                           "Replay a timed input script (see docs/input-script.md)")
                                ->check(CLI::ExistingFile);
  // Random input and a replayed script cannot be combined. CLI11 records an exclusion on both
  // options, so the order on the command line does not matter.
  auto* monkeyOption =
      app.add_flag("--monkey", options.monkey,
                   "Random presses, drags, keys and focus changes seeded from --seed (soak runs)")
          ->excludes(inputScriptOption);
  app.add_option("--screenshot", options.screenshot,
                 "Write the last frame as a PNG file (needs a window or SDL_VIDEODRIVER=offscreen)");
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 or Alt+Enter switch)");
  auto* noAdsOption =
      app.add_flag("--no-ads", options.noAds, "Advertisements are unavailable (exercises the no-ad paths)");
  app.add_flag("--ads", options.ads,
               "Show interstitial advertisements between levels too (off by default on the desktop; "
               "rewarded ones are always there, on their buttons)")
      ->excludes(noAdsOption);
  app.add_flag("--autoplay", options.autoplay,
               "A built-in player plays through the game's own screens (an attract mode)")
      ->excludes(monkeyOption);
  app.add_option("--ad-sim", game.adSim,
                 "Simulated ad networks: fill=0.8,fail=0.1,early-close=0.2,latency=1 (chances 0 to 1, "
                 "latency in seconds)");
  // With the values limited to these two here, FinishGameOptions can test for "accept" alone and
  // treat the rest as declining.
  app.add_option("--consent", game.consent,
                 "How the built-in player answers the consent window (default decline)")
      ->check(CLI::IsMember({"accept", "decline"}));
  app.add_option("--now", game.now, "UTC start of a headless run, e.g. 2026-12-24T08:00:00Z");
  app.add_flag("--offline", options.offline, "The device reports no network (as a phone without one)");
  app.add_flag("--dev", options.dev, "Development tools: the cheat panel and the debug overlay (Ctrl+D)");
  app.add_flag("--watch", options.watch,
               "Read a level's file again when the level restarts (R) after it changed on disk; errors "
               "show in a banner and the last good version keeps playing");
  // The validator follows CLI11's convention: an empty string accepts the value, and other text is
  // the error shown. The help and the error both take their names from NameList, so they list the
  // same windows.
  app.add_option("--open", options.openWindow,
                 "Open a window once the first level is ready: " + OpenWindowOption::NameList())
      ->check(CLI::Validator(
          [](const std::string& name) {
            return OpenWindowOption::IsKnown(name) ? std::string()
                                                   : "takes one of " + OpenWindowOption::NameList();
          },
          "NAME"));
}

void AddContentCommands(CLI::App& app, ContentCheckArguments& check) {
  CLI::App* content = app.add_subcommand("content", "Content tools");
  // Exactly one nested command is needed, so a bare `pratfall content` is a parse error and exits
  // with 2. The `navmesh`, `save` and `sandbox` groups do the same.
  content->require_subcommand(1);
  check.command = content->add_subcommand("check", "Check every asset of a content folder");
  check.command->add_option("DIR", check.dir, "Content folder (default: the installed content)");
  check.command->add_flag("--json", check.json, "Report as one line of JSON");
}

void AddNavMeshCommands(CLI::App& app, NavMeshArguments& nav) {
  CLI::App* command = app.add_subcommand("navmesh", "Navigation mesh tools");
  command->require_subcommand(1);
  nav.bake = command->add_subcommand("bake", "Bake a level's navigation mesh into its content file");
  nav.bake->add_option("--level", nav.level, "Level index (0-based, the game scene's list)")->required();
  nav.bake->add_option("--content-dir", nav.contentDir, "Content folder (default: the installed content)");
}

void AddSaveCommands(CLI::App& app, SaveArguments& save) {
  CLI::App* command = app.add_subcommand("save", "Save file tools");
  command->require_subcommand(1);
  // Fallthrough passes an option the command does not know up to its parent. It is set on `save`
  // and on both nested commands because each step up needs it: in `save dump --data-dir DIR` the
  // option climbs from dump to save to the program, which owns it.
  command->fallthrough();
  save.dump = command->add_subcommand("dump", "Print a save file as JSON (default: the player's)");
  save.dump->add_option("FILE", save.dumpFile, "Save file (default: savedata.dat in the data folder)");
  save.dump->add_flag("--json", save.dumpJson, "Print the JSON on one line");
  save.dump->fallthrough();
  save.check = command->add_subcommand("check", "Report whether a save file loads and what loading repairs");
  save.check->add_option("FILE", save.checkFile, "Save file")->required();
  save.check
      ->add_option("--levels", save.checkLevels,
                   "Number of level templates the repairs count with (default 0)")
      ->check(CLI::Range(0, SaveTools::kMaxLevels));
  save.check->add_flag("--json", save.checkJson, "Report as one line of JSON");
  save.check->fallthrough();
}

void AddSandboxCommands(CLI::App& app, SandboxArguments& sandbox) {
  CLI::App* command = app.add_subcommand("sandbox", "Physics demo scenes for tuning");
  command->require_subcommand(1);
  CLI::App* drop =
      command->add_subcommand("ragdoll-drop", "Drop the player character onto a floor with a ramp");
  sandbox.drop = drop;
  // An alias of the caller's struct, not a copy; the options bound below write straight into what
  // RunCommandLine later passes on.
  SandboxRagdollDrop::Options& options = sandbox.options;
  drop->add_option("--height", options.height,
                   "Metres of the feet above the floor (default 2; with --alive 0, standing)");
  drop->add_option("--count", options.count, "Copies of the character, spaced apart (default 1)");
  drop->add_option("--seconds", options.seconds, "Simulated seconds (default 10)");
  drop->add_flag("--alive", options.alive, "Keep the characters standing instead of limp");
  drop->add_option("--character", options.character,
                   "Content path of the character template (default characters/ragdoll; a skin works too)");
  drop->add_option("--content-dir", options.contentDir, "Content folder (default: the installed content)");
  drop->add_option("--screenshot", options.screenshot,
                   "Write the last frame as a PNG file (needs a display or SDL_VIDEODRIVER=offscreen)");
  drop->add_flag("--json", sandbox.json, "Report as one line of JSON");
}

// Registers its own --seed, --window, --content-dir and --screenshot, separate from the game's
// options of the same names. RunSimCommand joins the two where they meet, for the content folder.
void AddSimCommand(CLI::App& app, SimArguments& sim) {
  CLI::App* command = app.add_subcommand("sim", "Play one attempt at a level headless and report the result");
  sim.command = command;
  Sim::Options& options = sim.options;
  command->add_option("--level", options.level, "0-based index of the level in the game's level list")
      ->required();
  // Read into a text of its own instead of options.aimPart, so that RunSimCommand can leave the
  // default part in place when nothing was given. The option is kept to bar it from being used
  // together with --aim-screen.
  auto* aimOption = command->add_option("--aim", sim.aim,
                                        "Body part to aim at, as the level camera sees it (default torso)");
  command
      ->add_option("--aim-screen", sim.aimScreen,
                   "Point on the screen to aim at, X,Y in pixels from the bottom-left")
      ->excludes(aimOption);
  command->add_option("--power", options.power, "Push power to push at, 0 to 1 (default 0.5)");
  command->add_option("--seed", options.seed, "Seed of the random source");
  command->add_option("--skin", sim.skin, "Character skin to wear (default: the default skin)");
  command->add_option(
      "--steer", options.steer,
      "DriveVehicle levels: steer with a steady drag of X pixels per physics step (negative: left)");
  command->add_option("--release-at", options.releaseAt,
                      "ClickToEject levels: release S seconds after the start instead of at once");
  command->add_option("--content-dir", options.contentDir, "Content folder (default: the installed content)");
  command->add_option(
      "--screenshot", options.screenshot,
      "Write the frame at the push as a PNG file (needs a display or SDL_VIDEODRIVER=offscreen)");
  command->add_option("--screenshot-after", options.screenshotAfter,
                      "Take the screenshot this many seconds after the push instead");
  command->add_option("--window", sim.window, "View size, WxH (default 1280x720)");
  command->add_flag("--json", sim.json, "Report as one line of JSON");
}

void AddBalanceCommand(CLI::App& app, BalanceArguments& balance) {
  CLI::App* command = app.add_subcommand(
      "balance", "Play every level's grid of attempts in parallel and check the balance rules");
  balance.command = command;
  Balance::Options& options = balance.options;
  command->add_option("--levels", options.levels, "Only these levels, A-B or A (0-based indices)");
  // The range starts at 1, so 0 cannot be typed; it remains the default in Balance::Options and
  // stands for one process per processor.
  command->add_option("--jobs", options.jobs, "Parallel sim processes (default: one per processor)")
      ->check(CLI::Range(1, Balance::kMaxJobs));
  command->add_option("--content-dir", options.contentDir, "Content folder (default: the installed content)");
  command->add_flag("--json", balance.json, "Report as one line of JSON");
}

void AddStatsCommand(CLI::App& app, StatsArguments& stats) {
  CLI::App* command = app.add_subcommand("stats", "What the local analytics store holds");
  stats.command = command;
  // --data-dir is the program's own (the folder holding the store; default: the player's).
  command->fallthrough();
  command->add_flag("--json", stats.json, "Report as one line of JSON");
}

/// Reads the game options' texts into the options; 0, or 2 after saying what is wrong.
int FinishGameOptions(GameArguments& game) {
  // Stops at the first problem, having said one line about it on standard error. It runs before
  // any command is picked, so a bad game option also fails a run such as `sim`.
  RunOptions& options = game.options;
  if (options.frames < 0) {
    std::cerr << "pratfall: --frames takes a number of frames (0 or more)\n";
    return 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::cerr << "pratfall: --screenshot needs the real renderer; it cannot be used with --headless\n";
    return 2;
  }
  // The size goes directly into the options; without --window their own defaults stand.
  if (!game.window.empty() && !ParseWindowSize(game.window, options.width, options.height)) {
    std::cerr << "pratfall: --window takes WxH, e.g. 1280x720\n";
    return 2;
  }
  // The cheat panel is a development tool: asking for it asks for them.
  options.dev = options.dev || OpenWindowOption::NeedsDevelopmentTools(options.openWindow);
  if (!game.now.empty()) {
    auto parsed = engine::DateTime::ParseIso(game.now);
    if (!parsed) {
      std::cerr << "pratfall: --now takes a UTC time like 2026-12-24T08:00:00Z\n";
      return 2;
    }
    options.nowTicks = parsed->Ticks();
  }
  // Parse returns an empty result and fills `error` when the text is wrong, so the result itself
  // is what gets tested.
  if (!game.adSim.empty()) {
    std::string error;
    options.adSim = ads::AdSimParameters::Parse(game.adSim, error);
    if (!options.adSim) {
      std::cerr << "pratfall: --ad-sim: " << error << '\n';
      return 2;
    }
  }
  // Tested on the text, since after the conversion below an absent --consent and "decline" look
  // the same.
  if (!game.consent.empty() && !options.autoplay) {
    std::cerr << "pratfall: --consent answers for the built-in player; it needs --autoplay\n";
    return 2;
  }
  // An empty text compares unequal, so --autoplay alone gives false, the documented default of
  // declining.
  options.consentAccept = game.consent == "accept";
  return 0;
}

// Expects one of the two commands to have been parsed: whatever is not a dump is treated as a
// check.
int RunSaveCommand(SaveArguments& save, const RunOptions& options) {
  if (save.dump->parsed()) {
    // A file named on the command line wins; otherwise the path comes from the program's
    // --data-dir, which reaches this command through the fallthrough.
    const std::string file =
        save.dumpFile.empty() ? SaveTools::DefaultSaveFile(options.dataDir) : save.dumpFile;
    return SaveTools::Dump(file, save.dumpJson, std::cout, std::cerr);
  }
  return SaveTools::Check(save.checkFile, GameApp::ResolveContentDir(options.contentDir), save.checkLevels,
                          save.checkJson, std::cout, std::cerr);
}

int RunSimCommand(SimArguments& sim, const RunOptions& game) {
  Sim::Options& options = sim.options;
  // Overwrites the default body part only when one was named.
  if (!sim.aim.empty()) {
    options.aimPart = sim.aim;
  }
  if (!sim.aimScreen.empty()) {
    // Parsed into locals first, and both coordinates are then stored together, so a malformed
    // point never leaves half an aim in the options.
    float x = 0.0f;
    float y = 0.0f;
    if (!Sim::ParseScreenPoint(sim.aimScreen, x, y)) {
      std::cerr << "pratfall: --aim-screen takes X,Y in pixels, e.g. 640,360\n";
      return 2;
    }
    options.aimScreenX = x;
    options.aimScreenY = y;
  }
  if (!sim.window.empty() && !ParseWindowSize(sim.window, options.viewWidth, options.viewHeight)) {
    std::cerr << "pratfall: --window takes WxH, e.g. 720x1280\n";
    return 2;
  }
  options.skin = sim.skin;
  // The command's own folder wins, then the one given before the command name, as in `pratfall
  // --content-dir DIR sim`. With neither, an empty name goes to ResolveContentDir.
  if (options.contentDir.empty()) {
    options.contentDir = game.contentDir;
  }
  options.contentDir = GameApp::ResolveContentDir(options.contentDir);
  return Sim::Run(options, sim.json, std::cout, std::cerr);
}

int RunBalanceCommand(BalanceArguments& balance, const RunOptions& game) {
  Balance::Options& options = balance.options;
  if (options.contentDir.empty()) {
    options.contentDir = game.contentDir;
  }
  options.contentDir = GameApp::ResolveContentDir(options.contentDir);
  // Standard error is the stream asked about because the progress bar is drawn there; the report
  // on standard output can be piped while the bar stays visible.
  return Balance::Run(options, balance.json, isatty(STDERR_FILENO) != 0, std::cout, std::cerr);
}

}  // namespace

// Works in a fixed order: register, parse, finish the game options, dispatch. The commands' return
// values are passed through as the exit code.
int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Pratfall: push a ragdoll through an obstacle course."};
  app.set_version_flag("--version", std::string("pratfall ") + PF_VERSION);
  // Zero commands is allowed and means playing the game; two at once are refused, so at most one
  // branch of the dispatch below can apply.
  app.require_subcommand(0, 1);
  GameArguments game;
  AddGameOptions(app, game);
  ContentCheckArguments contentCheck;
  AddContentCommands(app, contentCheck);
  NavMeshArguments nav;
  AddNavMeshCommands(app, nav);
  SaveArguments save;
  AddSaveCommands(app, save);
  SandboxArguments sandbox;
  AddSandboxCommands(app, sandbox);
  SimArguments sim;
  AddSimCommand(app, sim);
  BalanceArguments balance;
  AddBalanceCommand(app, balance);
  StatsArguments stats;
  AddStatsCommand(app, stats);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help and --version by throwing, with code 0. exit() prints the text or
    // the error, and its various nonzero codes are folded into 2, this program's code for bad
    // arguments.
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (const int code = FinishGameOptions(game); code != 0) {
    return code;
  }
  const RunOptions& options = game.options;
  // The nested commands are asked, not the `save` group, because they are the ones RunSaveCommand
  // chooses between.
  if (save.dump->parsed() || save.check->parsed()) {
    return RunSaveCommand(save, options);
  }
  if (sandbox.drop->parsed()) {
    sandbox.options.contentDir = GameApp::ResolveContentDir(sandbox.options.contentDir);
    return SandboxRagdollDrop::Run(sandbox.options, sandbox.json, std::cout, std::cerr);
  }
  if (sim.command->parsed()) {
    return RunSimCommand(sim, options);
  }
  if (stats.command->parsed()) {
    return AnalyticsStats::Run(options.dataDir, stats.json, std::cout, std::cerr);
  }
  if (balance.command->parsed()) {
    return RunBalanceCommand(balance, options);
  }
  if (nav.bake->parsed()) {
    return NavMeshBake::Run(GameApp::ResolveContentDir(nav.contentDir), nav.level, std::cout, std::cerr);
  }
  if (contentCheck.command->parsed()) {
    return ContentCheck::Run(GameApp::ResolveContentDir(contentCheck.dir), contentCheck.json, std::cout,
                             std::cerr);
  }
  // Reached when no command was named.
  return GameApp::Run(options);
}

}  // namespace pratfall
