#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/OffscreenPicture.h"
#include "app/Sim.h"
#include "engine/math/Vector3.h"

namespace engine {
class AssetDatabase;
class Engine;
class RenderSystem;
class Template;
}  // namespace engine

namespace game {
class GameManager;
class LevelManager;
}  // namespace game

namespace helperkit {
class ScenePrefabManager;
class SkinSystem;
class SkinTable;
}  // namespace helperkit

namespace pratfall {

/// One attempt of `pratfall sim` (see Sim), played step by step: the options are checked, the
/// content the attempt needs is read and built, the engine and the game's controller are set up,
/// the level is started, then frame by frame the arrow is placed, the push waits for its moment,
/// and the frames run until the decision or the time cap; last the report is filled in. Used once,
/// by Sim::Simulate; main thread only.
class SimAttempt {
 public:
  /// `report` and `errors` are filled in by Play and must outlive this attempt.
  SimAttempt(const Sim::Options& options, Sim::Report& report, std::vector<std::string>& errors);
  ~SimAttempt();
  SimAttempt(const SimAttempt&) = delete;
  SimAttempt& operator=(const SimAttempt&) = delete;

  /// Plays the attempt; the exit code of Sim::Simulate.
  int Play();

 private:
  /// What a step leaves to do: carry on, end the attempt and report it, or end it with
  /// `m_exitCode` and no report beyond what the step kept.
  enum class Flow { Go, Stop, Exit };

  bool CheckOptions();
  int LoadContent();
  /// The errors the content gained since the last call go to `m_errors`; true when there were any.
  bool ContentFailed();
  int LoadGameScene();
  int CheckLevelAndSkin();
  void ChooseSkins();
  int BuildTemplates();
  int StartEngine();
  void SetUpGame();
  void CountImpacts();
  Flow StartLevel();
  Flow Exit(int code);
  Flow RunFrames();
  Flow AimOnce();
  Flow PushWhenReady();
  void WatchFrame();
  void CountView();
  void FillReport();

  const Sim::Options& m_options;
  Sim::Report& m_report;
  std::vector<std::string>& m_errors;
  int m_exitCode = 0;

  // Content
  std::shared_ptr<engine::AssetDatabase> m_assets;
  size_t m_reportedErrors = 0;
  std::shared_ptr<engine::Template> m_scene;
  const helperkit::ScenePrefabManager* m_sourceLevels = nullptr;
  const game::GameManager* m_sourceGame = nullptr;
  const helperkit::SkinSystem* m_sourceSkins = nullptr;
  const helperkit::SkinTable* m_skinTable = nullptr;
  std::vector<int> m_wornSkins;

  // The running engine (the picture's window outlives it)
  OffscreenPicture m_picture;
  std::unique_ptr<engine::Engine> m_engine;
  engine::RenderSystem* m_renderer = nullptr;
  game::GameManager* m_manager = nullptr;
  double m_frameSeconds = 0.0;

  // What the attempt counts
  int m_low = 0;
  int m_medium = 0;
  int m_breaks = 0;
  std::vector<std::string> m_broken;
  double m_airTimeLast = 0.0;
  int m_airTime = 0;
  int64_t m_viewFrames = 0;
  int64_t m_viewShown = 0;
  int64_t m_viewSeen = 0;
  bool m_belowKill = false;

  // Where the attempt is
  game::LevelManager* m_level = nullptr;
  engine::Vector3 m_start;
  int64_t m_frames = 0;
  int64_t m_maxFrames = 0;
  int64_t m_startFrame = 0;
  int64_t m_releaseFrames = 0;
  bool m_aimed = false;
  int64_t m_pushFrame = -1;
  int64_t m_shotFrame = -1;
  float m_powerBefore = 0.0f;
  bool m_decided = false;
};

}  // namespace pratfall
