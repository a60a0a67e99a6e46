#pragma once

namespace game {

/// The app-analytics SDK's app object. The SDK is simulated: the game only asks whether its default
/// app exists yet (IFirebase::GetFirebaseApp), and the one default app lives for the whole process.
class FirebaseApp {
 public:
  FirebaseApp(const FirebaseApp&) = delete;
  FirebaseApp& operator=(const FirebaseApp&) = delete;

  /// The SDK's default app. Whether it may be used yet is for IFirebase to say.
  static FirebaseApp& DefaultInstance();

 private:
  FirebaseApp() = default;
};

}  // namespace game
