#include "engine/content/DeferredAsset.h"

#include <utility>

#include "engine/content/AssetDatabase.h"

namespace engine {

void DeferredAsset::BuildPending() const {
  // Cleared first: whatever reads this asset while it is being built sees it as far as it got,
  // as it would while an eager load builds it.
  AssetDatabase* assets = std::exchange(m_pendingIn, nullptr);
  // Deferred assets are only ever made as non-const objects; building fills in this one.
  assets->BuildPendingTemplate(const_cast<DeferredAsset&>(*this));
}

}  // namespace engine
