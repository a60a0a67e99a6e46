/*
 * Holds the first-launch flag, which starts false in each run.
 */
#include "game/LaunchState.h"

namespace game {

bool LaunchState::s_isFirstLaunch = false;

}  // namespace game
