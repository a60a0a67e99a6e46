#pragma once

#include "engine/content/Asset.h"

namespace engine {

class AssetDatabase;

/// An asset a field may hold before its file is read. With deferred templates (see
/// AssetDatabase::SetDeferredTemplates) the database hands it out *pending*: it exists under its
/// path at once, and its file is read and built the first time anything reads it. Templates are
/// the one kind. A pending asset whose database is gone reads as empty.
class DeferredAsset : public Asset {
 public:
  /// Whether the file is still waiting to be read on first use (asking builds nothing).
  bool IsPending() const { return m_pendingIn != nullptr; }

 protected:
  DeferredAsset() = default;

  /// Builds the asset now if it is pending; every read of its contents goes through here first.
  void EnsureBuilt() const {
    if (m_pendingIn != nullptr) [[unlikely]] {
      BuildPending();
    }
  }

 private:
  friend class AssetDatabase;

  void BuildPending() const;

  // The database that builds this asset on first use; it clears the pointer when it goes.
  mutable AssetDatabase* m_pendingIn = nullptr;
};

}  // namespace engine
