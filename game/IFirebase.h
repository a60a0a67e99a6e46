#pragma once

namespace game {

class FirebaseApp;

/// Who can tell whether the app-analytics SDK is ready: the application controller.
class IFirebase {
 public:
  virtual ~IFirebase() = default;

  /// The SDK's default app once it is ready; null before. The app is not owned by the caller.
  virtual FirebaseApp* GetFirebaseApp() = 0;
};

}  // namespace game
