#include "app/CommandLine.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "app/Balance.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "app/RunOptions.h"
#include "app/SandboxRagdollDrop.h"
#include "app/SaveTools.h"
#include "app/Sim.h"
#include "engine/time/DateTime.h"

namespace pratfall {

namespace {

// "1280x720" -> width and height; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  try {
    size_t used = 0;
    int w = std::stoi(text.substr(0, x), &used);
    if (used != x) {
      return false;
    }
    std::string rest = text.substr(x + 1);
    int h = std::stoi(rest, &used);
    if (used != rest.size() || w < 16 || h < 16 || w > 16384 || h > 16384) {
      return false;
    }
    width = w;
    height = h;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Pratfall: push a ragdoll through an obstacle course."};
  app.set_version_flag("--version", std::string("pratfall ") + PF_VERSION);
  app.require_subcommand(0, 1);

  RunOptions options;
  std::string window;
  std::string now;
  app.add_flag("--headless", options.headless,
               "Run without a window or audio (the clocks follow the frames)");
  app.add_option("--frames", options.frames, "Quit normally after N frames");
  app.add_option("--window", window, "Window (or headless screen) size, WxH");
  app.add_option("--seed", options.seed, "Seed of the random source all game randomness draws from");
  // An empty folder name would quietly mean the player's own folder.
  app.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and the log")
      ->check(CLI::Validator(
          [](const std::string& dir) { return dir.empty() ? std::string("the folder name is empty") : ""; },
          "DIR"));
  app.add_option("--content-dir", options.contentDir, "Content folder (default: the installed content)");
  auto* inputScriptOption = app.add_option("--input-script", options.inputScript,
                                           "Replay a timed input script (see docs/input-script.md)")
                                ->check(CLI::ExistingFile);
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
  app.add_option("--now", now, "UTC start of a headless run, e.g. 2026-12-24T08:00:00Z");

  CLI::App* content = app.add_subcommand("content", "Content tools");
  content->require_subcommand(1);
  CLI::App* check = content->add_subcommand("check", "Check every asset of a content folder");
  std::string checkDir;
  bool checkJson = false;
  check->add_option("DIR", checkDir, "Content folder (default: the installed content)");
  check->add_flag("--json", checkJson, "Report as one line of JSON");

  CLI::App* save = app.add_subcommand("save", "Save file tools");
  save->require_subcommand(1);
  save->fallthrough();
  CLI::App* dump = save->add_subcommand("dump", "Print a save file as JSON (default: the player's)");
  std::string dumpFile;
  bool dumpJson = false;
  dump->add_option("FILE", dumpFile, "Save file (default: savedata.dat in the data folder)");
  dump->add_flag("--json", dumpJson, "Print the JSON on one line");
  dump->fallthrough();
  CLI::App* saveCheck =
      save->add_subcommand("check", "Report whether a save file loads and what loading repairs");
  std::string saveCheckFile;
  int saveCheckLevels = 0;
  bool saveCheckJson = false;
  saveCheck->add_option("FILE", saveCheckFile, "Save file")->required();
  saveCheck
      ->add_option("--levels", saveCheckLevels,
                   "Number of level templates the repairs count with (default 0)")
      ->check(CLI::Range(0, SaveTools::kMaxLevels));
  saveCheck->add_flag("--json", saveCheckJson, "Report as one line of JSON");
  saveCheck->fallthrough();

  CLI::App* sandbox = app.add_subcommand("sandbox", "Physics demo scenes for tuning");
  sandbox->require_subcommand(1);
  CLI::App* drop =
      sandbox->add_subcommand("ragdoll-drop", "Drop the player character onto a floor with a ramp");
  SandboxRagdollDrop::Options dropOptions;
  bool dropJson = false;
  drop->add_option("--height", dropOptions.height,
                   "Metres of the feet above the floor (default 2; with --alive 0, standing)");
  drop->add_option("--count", dropOptions.count, "Copies of the character, spaced apart (default 1)");
  drop->add_option("--seconds", dropOptions.seconds, "Simulated seconds (default 10)");
  drop->add_flag("--alive", dropOptions.alive, "Keep the characters standing instead of limp");
  drop->add_option("--character", dropOptions.character,
                   "Content path of the character template (default characters/ragdoll; a skin works too)");
  drop->add_option("--content-dir", dropOptions.contentDir,
                   "Content folder (default: the installed content)");
  drop->add_option("--screenshot", dropOptions.screenshot,
                   "Write the last frame as a PNG file (needs a display or SDL_VIDEODRIVER=offscreen)");
  drop->add_flag("--json", dropJson, "Report as one line of JSON");

  CLI::App* sim = app.add_subcommand("sim", "Play one attempt at a level headless and report the result");
  Sim::Options simOptions;
  std::string simAim;
  std::string simAimScreen;
  std::optional<int> simSkin;
  std::string simWindow;
  bool simJson = false;
  sim->add_option("--level", simOptions.level, "0-based index of the level in the game's level list")
      ->required();
  auto* simAimOption =
      sim->add_option("--aim", simAim, "Body part to aim at, as the level camera sees it (default torso)");
  sim->add_option("--aim-screen", simAimScreen,
                  "Point on the screen to aim at, X,Y in pixels from the bottom-left")
      ->excludes(simAimOption);
  sim->add_option("--power", simOptions.power, "Push power to push at, 0 to 1 (default 0.5)");
  sim->add_option("--seed", simOptions.seed, "Seed of the random source");
  sim->add_option("--skin", simSkin, "Character skin to wear (default: the default skin)");
  sim->add_option(
      "--steer", simOptions.steer,
      "DriveVehicle levels: steer with a steady drag of X pixels per physics step (negative: left)");
  sim->add_option("--release-at", simOptions.releaseAt,
                  "ClickToEject levels: release S seconds after the start instead of at once");
  sim->add_option("--content-dir", simOptions.contentDir, "Content folder (default: the installed content)");
  sim->add_option("--screenshot", simOptions.screenshot,
                  "Write the frame at the push as a PNG file (needs a display or SDL_VIDEODRIVER=offscreen)");
  sim->add_option("--screenshot-after", simOptions.screenshotAfter,
                  "Take the screenshot this many seconds after the push instead");
  sim->add_option("--window", simWindow, "View size, WxH (default 1280x720)");
  sim->add_flag("--json", simJson, "Report as one line of JSON");

  CLI::App* balance = app.add_subcommand(
      "balance", "Play every level's grid of attempts in parallel and check the balance rules");
  Balance::Options balanceOptions;
  bool balanceJson = false;
  balance->add_option("--levels", balanceOptions.levels, "Only these levels, A-B or A (0-based indices)");
  balance->add_option("--jobs", balanceOptions.jobs, "Parallel sim processes (default: one per processor)")
      ->check(CLI::Range(1, Balance::kMaxJobs));
  balance->add_option("--content-dir", balanceOptions.contentDir,
                      "Content folder (default: the installed content)");
  balance->add_flag("--json", balanceJson, "Report as one line of JSON");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (options.frames < 0) {
    std::cerr << "pratfall: --frames takes a number of frames (0 or more)\n";
    return 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::cerr << "pratfall: --screenshot needs the real renderer; it cannot be used with --headless\n";
    return 2;
  }
  if (!window.empty() && !ParseWindowSize(window, options.width, options.height)) {
    std::cerr << "pratfall: --window takes WxH, e.g. 1280x720\n";
    return 2;
  }
  if (!now.empty()) {
    auto parsed = engine::DateTime::ParseIso(now);
    if (!parsed) {
      std::cerr << "pratfall: --now takes a UTC time like 2026-12-24T08:00:00Z\n";
      return 2;
    }
    options.nowTicks = parsed->Ticks();
  }
  if (dump->parsed()) {
    const std::string file = dumpFile.empty() ? SaveTools::DefaultSaveFile(options.dataDir) : dumpFile;
    return SaveTools::Dump(file, dumpJson, std::cout, std::cerr);
  }
  if (saveCheck->parsed()) {
    return SaveTools::Check(saveCheckFile, GameApp::ResolveContentDir(options.contentDir), saveCheckLevels,
                            saveCheckJson, std::cout, std::cerr);
  }
  if (drop->parsed()) {
    dropOptions.contentDir = GameApp::ResolveContentDir(dropOptions.contentDir);
    return SandboxRagdollDrop::Run(dropOptions, dropJson, std::cout, std::cerr);
  }
  if (sim->parsed()) {
    if (!simAim.empty()) {
      simOptions.aimPart = simAim;
    }
    if (!simAimScreen.empty()) {
      float x = 0.0f;
      float y = 0.0f;
      if (!Sim::ParseScreenPoint(simAimScreen, x, y)) {
        std::cerr << "pratfall: --aim-screen takes X,Y in pixels, e.g. 640,360\n";
        return 2;
      }
      simOptions.aimScreenX = x;
      simOptions.aimScreenY = y;
    }
    if (!simWindow.empty() && !ParseWindowSize(simWindow, simOptions.viewWidth, simOptions.viewHeight)) {
      std::cerr << "pratfall: --window takes WxH, e.g. 720x1280\n";
      return 2;
    }
    simOptions.skin = simSkin;
    if (simOptions.contentDir.empty()) {
      simOptions.contentDir = options.contentDir;
    }
    simOptions.contentDir = GameApp::ResolveContentDir(simOptions.contentDir);
    return Sim::Run(simOptions, simJson, std::cout, std::cerr);
  }
  if (balance->parsed()) {
    if (balanceOptions.contentDir.empty()) {
      balanceOptions.contentDir = options.contentDir;
    }
    balanceOptions.contentDir = GameApp::ResolveContentDir(balanceOptions.contentDir);
    return Balance::Run(balanceOptions, balanceJson, isatty(STDERR_FILENO) != 0, std::cout, std::cerr);
  }
  if (check->parsed()) {
    return ContentCheck::Run(GameApp::ResolveContentDir(checkDir), checkJson, std::cout, std::cerr);
  }
  return GameApp::Run(options);
}

}  // namespace pratfall
