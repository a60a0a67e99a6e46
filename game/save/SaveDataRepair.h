#pragma once

#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SaveDataHoles.h"

namespace game {

/// The repairs a loaded save record goes through before the game uses it, against the current
/// content. Two kinds:
/// - the routine ones every load makes: missing lists created, the watch counts and level entries
///   grown to the skin table and the level templates (never shrunk), and an arrow skin equipped
///   (the first of the table, unlocked with it) when the arrow slot is 0;
/// - damage: values a file can hold that the game cannot use. A null `m_settings` or null level
///   entries (fresh ones take their place), a negative level index (0), an equipped skin outside
///   the table or of the other category (the character slot takes the first character skin, the
///   arrow slot is cleared and then filled as above), daily-reward indices outside the calendar
///   (the start index kept within [0, calendar length] and the count within what is left of the
///   calendar) and time stamps that are no valid date (0, never).
/// Pure: no file access and no log; the caller logs the damage notes.
class SaveDataRepair {
 public:
  /// The content the record is repaired against.
  struct Context {
    /// Number of level templates.
    int numTotalLevels = 0;
    /// Category of each skin of the table, by skin index; empty when there is no table (the
    /// equipped skins are then left alone).
    std::vector<int> skinCategories;
    /// Length of the daily-reward calendar; -1 when unknown (only negative indices are repaired).
    int dailyRewardCount = -1;
  };

  /// One repair made.
  struct Note {
    /// The file held a value the game cannot use (as opposed to a routine repair).
    bool damage = false;
    /// What was repaired, as "m_field ...; what was done".
    std::string text;

    friend bool operator==(const Note&, const Note&) = default;
  };

  /// Repairs `data` in place and lists each repair in the order made.
  static std::vector<Note> Repair(SaveData& data, const SaveDataHoles& holes, const Context& context);
};

}  // namespace game
