/*
 * Creates the default app on the first request and returns the same object afterwards.
 */
#include "game/FirebaseApp.h"

namespace game {

FirebaseApp& FirebaseApp::DefaultInstance() {
  static FirebaseApp app;
  return app;
}

}  // namespace game
