/*
 * Supplies the shared do-nothing logger, built on the first Null() call, so callers need no null
 * check.
 */
#include "game/IAppEventLogger.h"

namespace game {

namespace {

class NullAppEventLogger final : public IAppEventLogger {
 public:
  void LogAppEvent(std::string_view /*name*/) override {}
};

}  // namespace

IAppEventLogger& IAppEventLogger::Null() {
  static NullAppEventLogger logger;
  return logger;
}

}  // namespace game
