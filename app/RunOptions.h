#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdSimParameters.h"

namespace pratfall {

/// What the command line asked a game run for.
struct RunOptions {
  bool headless = false;
  int64_t frames = 0;  // 0: until the game quits
  int width = 1280;
  int height = 720;
  uint32_t seed = 0;
  std::string dataDir;              // empty: the per-user default
  std::string contentDir;           // empty: the installed content, else the source tree's
  std::string inputScript;          // empty: no scripted input
  std::optional<int64_t> nowTicks;  // UTC start of a headless run; unset: the machine's clock
  std::string screenshot;           // empty: none; else the PNG file the last frame is written to
  bool fullscreen = false;
  bool noAds = false;          // advertisements unavailable for the whole run
  bool ads = false;            // interstitials shown too (the desktop leaves them out unless asked)
  bool monkey = false;         // random input seeded from `seed` instead of the player's (soak runs)
  bool autoplay = false;       // the built-in player plays (app/AutoPlayer.h)
  bool offline = false;        // the device reports no network (the check-internet window opens)
  bool dev = false;            // development tools: the cheat panel and the debug overlay
  std::string openWindow;      // empty: none; else the window opened once the first level is ready
  bool consentAccept = false;  // the built-in player accepts the consent window
  std::optional<ads::AdSimParameters> adSim;  // the simulated ad networks' dice; unset: the content's
  bool watch = false;  // a level file changed on disk is read again when the level restarts
};

}  // namespace pratfall
