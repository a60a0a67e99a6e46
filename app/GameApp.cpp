#include "app/GameApp.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPaths.h"
#include "engine/scene/SceneManager.h"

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

int GameApp::Run(const RunOptions& options) {
  std::string contentDir = ResolveContentDir(options.contentDir);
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

  // The content is checked whole before anything runs: a missing level would shift every saved
  // level index, so the game refuses to start on bad content.
  auto assets = std::make_shared<engine::AssetDatabase>(contentDir);
  assets->LoadAll();
  if (!assets->Errors().empty()) {
    for (const std::string& line : assets->Errors()) {
      std::cerr << line << '\n';
    }
    std::cerr << "pratfall: the content has " << assets->Errors().size() << " error(s); not starting\n";
    return 2;
  }
  if (assets->Project().Scenes().empty()) {
    std::cerr << "pratfall: the project lists no scenes\n";
    return 2;
  }

  std::unique_ptr<engine::ScriptedInput> script;
  if (!options.inputScript.empty()) {
    std::vector<std::string> errors;
    script = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Load(options.inputScript, errors));
    if (!errors.empty()) {
      for (const std::string& line : errors) {
        std::cerr << line << '\n';
      }
      return 2;
    }
  }

  if (!options.headless) {
    engine::Log::Warning("this build draws nothing yet: running headless");
  }
  engine::EngineConfig config;
  config.headless = true;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  config.seed = options.seed;
  config.dataDir = dataDir;
  config.contentDir = contentDir;
  config.utcStartTicks = options.nowTicks.value_or(-1);
  engine::Engine engine(config);
  engine.SetAssets(assets);
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  if (script) {
    engine.SetInputBackend(std::move(script));
  }
  if (!engine.Scenes().LoadScene(0)) {
    return 1;
  }
  // The first scene is in place before the first frame.
  engine.Scenes().ProcessLoads();
  engine.Run(options.frames);
  engine.Shutdown();
  uint64_t errors = engine::Log::ErrorCount();
  engine::Log::SetFile("");
  return errors == 0 ? 0 : 1;
}

}  // namespace pratfall
