#pragma once

#include <cstdint>

#include "helper_kit/save/GrowableList.h"

namespace helperkit {

/// The skin system's whole view of the player's saved state: owned and equipped skins,
/// advertisement counts, coins and level progress. The game's save manager implements it over the
/// save record. Nothing here saves except Save. Main thread only.
class ISkinSaveData {
 public:
  virtual ~ISkinSaveData() = default;

  /// Writes the record to disk.
  virtual void Save() = 0;
  /// The live list of owned skin indices, in the order they were unlocked.
  virtual const GrowableList<std::int32_t>& GetUnlockSkinIndices() const = 0;
  /// Appends to the owned list (no duplicate check: callers check first).
  virtual void AddUnlockedSkinIndex(int skinIndex) = 0;
  /// The equipped skin of `category`: the character slot for 0, the arrow slot for any other.
  virtual int GetEquippedSkin(int category) const = 0;
  /// Stores `skinIndex` as the equipped skin of its own category.
  virtual void SetEquippedSkin(int skinIndex) = 0;
  /// Coin balance.
  virtual std::int64_t GetCoins() const = 0;
  /// Adds `value` coins (negative: spends); no bound check.
  virtual void AddCoins(std::int64_t value) = 0;
  /// Completed-level count.
  virtual int GetNumLevelsCompleted() const = 0;
  /// Advertisements watched toward a skin (0 for an index without an entry).
  virtual int GetRVWatchCount(int skinIndex) const = 0;
  /// Stores that count (ignored for an index without an entry).
  virtual void SetRVWatchCount(int skinIndex, int rvWatchCount) = 0;
};

}  // namespace helperkit
