#include "app/GameApp.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "ads/VantrelSDK.h"
#include "app/AutoPlayer.h"
#include "app/EngineBuilder.h"
#include "app/Monkey.h"
#include "app/OffscreenPicture.h"
#include "app/LevelWatcher.h"
#include "app/OpenWindowAtStart.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameClock.h"
#include "engine/time/SystemClock.h"

namespace pratfall {

std::string GameApp::ResolveContentDir(const std::string& requested) {
  if (!requested.empty()) {
    return requested;
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "pratfall" / "content";
    if (std::filesystem::is_regular_file(installed / "project.json", ec)) {
      return installed.string();
    }
  }
  return PF_DEFAULT_CONTENT_DIR;
}

namespace {

/// The data folder the run keeps its save, preferences and log in: the asked one, else the
/// player's; empty (nothing kept) when it cannot be made. A window run logs into it.
std::string GameAppDataDir(const RunOptions& options) {
  std::string dataDir = options.dataDir.empty() ? engine::DataPaths::DefaultDataDir() : options.dataDir;
  if (!dataDir.empty()) {
    std::string error;
    if (!engine::AtomicFile::MakeFolders(dataDir, &error)) {
      engine::Log::Warning("cannot create the data folder " + dataDir + "; progress will not be kept");
      dataDir.clear();
    }
  }
  if (!options.headless) {
    if (!dataDir.empty()) {
      engine::Log::SetFile((std::filesystem::path(dataDir) / "pratfall.log").string());
    }
  }
  return dataDir;
}

/// The whole content, loaded and checked; null after printing its errors. A missing level
/// would shift every saved level index, so the game refuses to start on bad content.
std::shared_ptr<engine::AssetDatabase> GameAppCheckedContent(const std::string& contentDir) {
  auto assets = std::make_shared<engine::AssetDatabase>(contentDir);
  assets->LoadAll();
  if (!assets->Errors().empty()) {
    for (const std::string& line : assets->Errors()) {
      std::cerr << line << '\n';
    }
    std::cerr << "pratfall: the content has " << assets->Errors().size() << " error(s); not starting\n";
    return nullptr;
  }
  if (assets->Project().Scenes().empty()) {
    std::cerr << "pratfall: the project lists no scenes\n";
    return nullptr;
  }
  return assets;
}

/// The input script the options name (none when they name none); false after printing its
/// errors.
bool GameAppInputScript(const RunOptions& options, std::unique_ptr<engine::ScriptedInput>& script) {
  if (options.inputScript.empty()) {
    return true;
  }
  std::vector<std::string> errors;
  script = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Load(options.inputScript, errors));
  for (const std::string& line : errors) {
    std::cerr << line << '\n';
  }
  return errors.empty();
}

engine::EngineConfig GameAppConfig(const RunOptions& options, const std::string& contentDir,
                                   const std::string& dataDir) {
  engine::EngineConfig config;
  config.headless = options.headless;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  config.seed = options.seed;
  config.dataDir = dataDir;
  config.contentDir = contentDir;
  config.utcStartTicks = options.nowTicks.value_or(-1);
  config.networkReachable = !options.offline;
  config.developmentBuild = options.dev || PF_DEVELOPMENT_BUILD != 0;
  config.version = PF_VERSION;
  config.fullscreen = options.fullscreen;
  return config;
}

/// The window of a run that is not headless, with the screen of `config` set to what it
/// draws; null after logging why it cannot open.
std::unique_ptr<engine::SdlWindow> GameAppOpenWindow(const RunOptions& options,
                                                     engine::EngineConfig& config) {
  engine::SdlWindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.loadGl = &engine::gl::GlFunctions::Load;
  std::string error;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Create(windowOptions, error);
  if (!window) {
    engine::Log::Error(error);
    return nullptr;
  }
  window->DrawableSize(config.screenWidth, config.screenHeight);
  config.screenDpi = window->Dpi();
  if (!options.screenshot.empty()) {
    // A screenshot shows the same moment however fast the machine draws: the clocks follow
    // the frames, as in a headless run.
    int64_t start = options.nowTicks.value_or(engine::SystemClock().UtcTicks());
    config.clock = std::make_shared<engine::FrameClock>(config.frameSeconds, start);
  }
  return window;
}

/// The publisher SDK reads the switches whenever an advertisement is asked for; they are put
/// back when the run ends, so runs made one after another in one process do not inherit them.
/// A desktop player is not interrupted by interstitials unless they ask for them; rewarded
/// advertisements stay, since the player starts each one from its button.
struct GameAppAdsSwitches {
  explicit GameAppAdsSwitches(const RunOptions& options) {
    ads::VantrelSDK::SetAdsSwitchedOff(options.noAds);
    ads::VantrelSDK::SetInterstitialsSwitchedOff(!options.ads);
    ads::VantrelSDK::SetAdSimulation(options.adSim);
    ads::VantrelSDK::SetSimulationSeed(options.seed);
    if (options.noAds) {
      engine::Log::Info("advertisements switched off (--no-ads)");
    } else if (!options.ads) {
      engine::Log::Info("interstitials off (--ads shows them)");
    }
  }
  ~GameAppAdsSwitches() {
    ads::VantrelSDK::SetAdsSwitchedOff(false);
    ads::VantrelSDK::SetInterstitialsSwitchedOff(false);
    ads::VantrelSDK::SetAdSimulation(std::nullopt);
    ads::VantrelSDK::SetSimulationSeed(0);
  }
  GameAppAdsSwitches(const GameAppAdsSwitches&) = delete;
  GameAppAdsSwitches& operator=(const GameAppAdsSwitches&) = delete;
};

/// The window's OpenGL renderer, presenting at the target frame rate (at once for a
/// screenshot); null when OpenGL cannot start (the backend logs why).
std::unique_ptr<engine::gl::GlRenderBackend> GameAppRenderer(engine::SdlWindow& window,
                                                             const RunOptions& options) {
  engine::SdlWindow* shown = &window;
  const bool pace = options.screenshot.empty();
  auto backend = std::make_unique<engine::gl::GlRenderBackend>([shown, pace] {
    const int fps = engine::Engine::Get().GetTargetFrameRate();
    shown->Present(pace ? (fps > 0 ? fps : 60) : 0);
  });
  if (!backend->Ok()) {
    return nullptr;
  }
  return backend;
}

/// The script, else the window's input; the monkey stands in for both (the command line keeps
/// it apart from a script), and the built-in player answers after them so closing the window
/// and a scripted quit still end the run.
std::unique_ptr<engine::IInputBackend> GameAppInput(const RunOptions& options,
                                                    std::unique_ptr<engine::ScriptedInput> script,
                                                    engine::SdlWindow* window,
                                                    const engine::EngineConfig& config) {
  std::unique_ptr<engine::IInputBackend> input = std::move(script);
  if (!input && window != nullptr && !options.monkey) {
    input = std::make_unique<engine::SdlInputBackend>(*window);
  }
  if (options.monkey) {
    engine::Log::Info("monkey input, seed " + std::to_string(options.seed));
    input = std::make_unique<Monkey>(options.seed, config.screenWidth, config.screenHeight);
  }
  if (options.autoplay) {
    auto player = std::make_unique<AutoPlayer>(std::move(input), options.seed);
    player->SetConsent(options.consentAccept);
    input = std::move(player);
  }
  return input;
}

/// Headless runs play into nothing; a window run tries the sound card and carries on silently
/// without one.
std::unique_ptr<engine::IAudioDevice> GameAppAudio(const RunOptions& options) {
  std::unique_ptr<engine::IAudioDevice> audio;
  if (!options.headless) {
    std::string error;
    audio = engine::SdlAudioDevice::Open(error);
    if (!audio) {
      engine::Log::Warning("no audio device (" + error + "); playing without sound");
    }
  }
  if (!audio) {
    audio = std::make_unique<engine::NullAudioDevice>();
  }
  return audio;
}

/// Loads the first scene, runs the frames, writes the screenshot and shuts the engine down;
/// the exit code.
int GameAppPlay(engine::Engine& engine, const RunOptions& options) {
  if (!engine.Scenes().LoadScene(0)) {
    return 1;
  }
  // The first scene is in place before the first frame.
  engine.Scenes().ProcessLoads();
  engine.Run(options.frames);
  engine::RenderSystem* renderer = engine.GetSystem<engine::RenderSystem>();
  if (renderer != nullptr && !options.screenshot.empty()) {
    std::vector<std::string> shotErrors;
    if (OffscreenPicture::WriteFrame(*renderer, options.screenshot, shotErrors)) {
      engine::Log::Info("screenshot written: " + options.screenshot);
    } else {
      engine::Log::Error(shotErrors.front());
    }
  }
  engine.Shutdown();
  return 0;
}

}  // namespace

int GameApp::Run(const RunOptions& options) {
  // The run fails on an error it logs itself, not on one an earlier run of the process logged.
  const uint64_t errorsBefore = engine::Log::ErrorCount();
  const std::string contentDir = ResolveContentDir(options.contentDir);
  const std::string dataDir = GameAppDataDir(options);
  std::shared_ptr<engine::AssetDatabase> assets = GameAppCheckedContent(contentDir);
  std::unique_ptr<engine::ScriptedInput> script;
  if (!assets || !GameAppInputScript(options, script)) {
    return 2;
  }
  engine::EngineConfig config = GameAppConfig(options, contentDir, dataDir);
  std::unique_ptr<engine::SdlWindow> window;
  if (!options.headless) {
    window = GameAppOpenWindow(options, config);
    if (!window) {
      engine::Log::SetFile("");
      return 1;
    }
  }
  GameAppAdsSwitches adsSwitches(options);
  EngineBuilder builder(config);
  builder.WithAssets(assets).WithPhysics().WithNavigation();
  if (window) {
    std::unique_ptr<engine::gl::GlRenderBackend> renderer = GameAppRenderer(*window, options);
    if (!renderer) {
      return 1;
    }
    builder.WithRenderer(std::move(renderer));
  }
  builder.WithInput(GameAppInput(options, std::move(script), window.get(), config));
  builder.WithAudio(GameAppAudio(options));
  const std::unique_ptr<engine::Engine> engine = builder.Build();
  if (!options.openWindow.empty()) {
    engine->AddSystem(std::make_unique<OpenWindowAtStart>(options.openWindow));
  }
  if (options.watch) {
    engine->AddSystem(std::make_unique<LevelWatcher>(assets));
  }
  if (options.offline) {
    engine::Log::Info("network unreachable (--offline)");
  }
  if (GameAppPlay(*engine, options) != 0) {
    return 1;
  }
  const uint64_t errors = engine::Log::ErrorCount() - errorsBefore;
  engine::Log::SetFile("");
  return errors == 0 ? 0 : 1;
}

}  // namespace pratfall
