/*
 * Turns the rows of an analytics store into one report, as text or as a single JSON object. Run
 * finds the file, opens it for reading and hands the store to Count, which makes one pass over the
 * rows and fills the Counts that both output forms print. A failure to open or to read leaves
 * through StatsError, before any of the report is written. The tables are ordered maps, so levels
 * come out by number, and placements and routes by name.
 */
#include "app/AnalyticsStats.h"

#include <filesystem>
#include <iomanip>
#include <ostream>
#include <set>

#include "ads/AnalyticsStore.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/platform/DataPaths.h"

namespace pratfall {

namespace {

// Null `parameters`, a missing key and a value that is not a string all give "(none)", so such an
// event is still counted, under that name.
std::string StatsString(const engine::JsonValue* parameters, std::string_view key) {
  const engine::JsonValue* value = parameters != nullptr ? parameters->Find(key) : nullptr;
  return value != nullptr && value->IsString() ? value->AsString() : std::string("(none)");
}

// Level 0 gathers the events whose number is missing or not numeric, together with any that really
// carry 0.
int StatsLevel(const engine::JsonValue* parameters) {
  const engine::JsonValue* value = parameters != nullptr ? parameters->Find("level_number") : nullptr;
  return value != nullptr && value->IsNumber() ? static_cast<int>(value->AsInteger()) : 0;
}

// In JSON mode the failure goes to `out`, so whoever parses that stream gets an object with "ok"
// either way. The result is the exit code, for Run to return directly.
int StatsError(const std::string& message, bool json, std::ostream& out, std::ostream& err) {
  if (json) {
    engine::JsonValue report = engine::JsonValue::MakeObject();
    report.Set("ok", false);
    report.Set("error", message);
    out << engine::WriteJson(report, false) << '\n';
  } else {
    err << "pratfall stats: " << message << '\n';
  }
  return 1;
}

}  // namespace

std::string AnalyticsStats::StoreFile(const std::string& dataDir) {
  const std::string folder = dataDir.empty() ? engine::DataPaths::DefaultDataDir() : dataDir;
  // With no default folder either, the bare file name is used, which resolves against the working
  // directory.
  return folder.empty() ? ads::AnalyticsStore::kFileName
                        : (std::filesystem::path(folder) / ads::AnalyticsStore::kFileName).string();
}

// Retries depend on the order in which the store hands over its rows. `counts` is cleared first,
// and on false it may hold a partial tally, so use it only after true.
bool AnalyticsStats::Count(const ads::AnalyticsStore& store, Counts& counts, std::string& error) {
  std::set<int64_t> sessions;
  counts = Counts();
  // The last progression news per session and level: a start right after a fail is a retry.
  std::map<std::pair<int64_t, int>, bool> failedLast;
  const bool read = store.ForEachRow(
      [&](const ads::AnalyticsStore::Row& row) {
        ++counts.events;
        sessions.insert(row.session);
        const std::optional<engine::JsonValue> parsed = engine::ParseJson(row.parametersJson);
        // Points into `parsed`, so it is valid only within this call. Text that does not parse to
        // an object leaves it null, and the row still counts as an event and for its session.
        const engine::JsonValue* parameters = parsed && parsed->IsObject() ? &*parsed : nullptr;
        if (row.name == "level_start" || row.name == "level_complete" || row.name == "level_fail") {
          const int level = StatsLevel(parameters);
          Level& entry = counts.levels[level];
          // A pair seen for the first time starts as false, so a first start is no retry. With the
          // session in the key, a fail in session 1 does not make a start in session 2 a retry.
          bool& failed = failedLast[{row.session, level}];
          if (row.name == "level_start") {
            ++entry.starts;
            // Read before the flag is cleared: fail, start, start on one level in one session
            // gives 2 starts but 1 retry.
            entry.retries += failed ? 1 : 0;
            failed = false;
          } else if (row.name == "level_complete") {
            ++entry.completions;
            failed = false;
          } else {
            ++entry.fails;
            failed = true;
          }
        } else if (row.name == "rv_clicked" || row.name == "rv_reward" || row.name == "rv_closed") {
          Rewarded& entry = counts.rewardedByPlacement[StatsString(parameters, "placement_name")];
          // The enclosing branch admits just three names, so the last case can only be
          // "rv_closed".
          int64_t& field = row.name == "rv_clicked"  ? entry.clicked
                           : row.name == "rv_reward" ? entry.rewarded
                                                     : entry.closed;
          ++field;
        } else if (row.name == "skin_unlock") {
          ++counts.skinUnlocksByRoute[StatsString(parameters, "unlock_type")];
        }
      },
      error);
  counts.sessions = static_cast<int64_t>(sessions.size());
  return read;
}

int AnalyticsStats::Run(const std::string& dataDir, bool json, std::ostream& out, std::ostream& err) {
  const std::string file = StoreFile(dataDir);
  std::string error;
  std::unique_ptr<ads::AnalyticsStore> store = ads::AnalyticsStore::OpenForReading(file, error);
  if (store == nullptr) {
    return StatsError(error, json, out, err);
  }
  Counts counts;
  if (!Count(*store, counts, error)) {
    // The file is put in front here, while an open error is passed on as it came.
    return StatsError(file + ": " + error, json, out, err);
  }
  if (json) {
    engine::JsonValue report = engine::JsonValue::MakeObject();
    report.Set("ok", true);
    report.Set("store", file);
    report.Set("events", counts.events);
    report.Set("sessions", counts.sessions);
    engine::JsonValue levels = engine::JsonValue::MakeArray();
    for (const auto& [level, entry] : counts.levels) {
      engine::JsonValue row = engine::JsonValue::MakeObject();
      row.Set("level", level);
      row.Set("starts", entry.starts);
      row.Set("completions", entry.completions);
      row.Set("fails", entry.fails);
      row.Set("retries", entry.retries);
      levels.Push(std::move(row));
    }
    report.Set("levels", std::move(levels));
    engine::JsonValue rewarded = engine::JsonValue::MakeObject();
    for (const auto& [placement, entry] : counts.rewardedByPlacement) {
      engine::JsonValue row = engine::JsonValue::MakeObject();
      row.Set("clicked", entry.clicked);
      row.Set("rewarded", entry.rewarded);
      row.Set("closed", entry.closed);
      rewarded.Set(placement, std::move(row));
    }
    report.Set("rewardedAds", std::move(rewarded));
    engine::JsonValue skins = engine::JsonValue::MakeObject();
    for (const auto& [route, count] : counts.skinUnlocksByRoute) {
      skins.Set(route, count);
    }
    report.Set("skinUnlocks", std::move(skins));
    out << engine::WriteJson(report, false) << '\n';
    return 0;
  }
  out << "Analytics store: " << file << '\n';
  out << "Events: " << counts.events << ", play sessions: " << counts.sessions << "\n\n";
  out << "Levels       starts  completions   fails  retries\n";
  if (counts.levels.empty()) {
    out << "  (none)\n";
  }
  for (const auto& [level, entry] : counts.levels) {
    // `std::setw` holds for the next value only, but `std::left` stays in force, so `std::right`
    // must come back before the numbers.
    out << "  level " << std::left << std::setw(4) << level << std::right << std::setw(8) << entry.starts
        << std::setw(13) << entry.completions << std::setw(8) << entry.fails << std::setw(9) << entry.retries
        << '\n';
  }
  out << "\nRewarded ads by placement    clicked  rewarded  closed\n";
  // A bare "(none)" means an empty table; one followed by numbers is the row for events without a
  // placement name.
  if (counts.rewardedByPlacement.empty()) {
    out << "  (none)\n";
  }
  for (const auto& [placement, entry] : counts.rewardedByPlacement) {
    out << "  " << std::left << std::setw(26) << placement << std::right << std::setw(9) << entry.clicked
        << std::setw(10) << entry.rewarded << std::setw(8) << entry.closed << '\n';
  }
  out << "\nSkin unlocks by route\n";
  if (counts.skinUnlocksByRoute.empty()) {
    out << "  (none)\n";
  }
  for (const auto& [route, count] : counts.skinUnlocksByRoute) {
    // The width is a minimum: a longer route name is printed whole and pushes its count to the
    // right.
    out << "  " << std::left << std::setw(34) << route << std::right << std::setw(6) << count << '\n';
  }
  return 0;
}

}  // namespace pratfall
