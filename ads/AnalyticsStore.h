#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace ads {

/// The local store the analytics services write to: one SQLite database file (WAL journal, so a
/// process killed mid-write leaves the file whole) with one row per event: its UTC time in Unix
/// seconds, the play session it belongs to, its name and its parameters as one JSON object. It
/// is capped by age and by size: rows older than the age limit, and the oldest rows beyond the
/// row limit, are deleted when the store is trimmed. The store never sends anything anywhere.
/// One thread at a time.
class AnalyticsStore {
 public:
  /// The file name in the data folder.
  static constexpr const char* kFileName = "analytics.db";

  struct Limits {
    /// Rows older than this are deleted (90 days).
    double maxAgeSeconds = 90.0 * 24.0 * 3600.0;
    /// At most this many rows are kept; the oldest go first.
    int64_t maxRows = 200000;
  };

  /// One stored event.
  struct Row {
    int64_t id = 0;
    double time = 0.0;
    int64_t session = 0;
    std::string name;
    std::string parametersJson;
  };

  ~AnalyticsStore();
  AnalyticsStore(const AnalyticsStore&) = delete;
  AnalyticsStore& operator=(const AnalyticsStore&) = delete;

  /// Opens (and makes, with its tables, when missing) the store at `path` for writing. Null with
  /// the reason in `error` when it cannot be opened.
  static std::unique_ptr<AnalyticsStore> OpenForWriting(const std::string& path, Limits limits,
                                                        std::string& error);
  /// Opens an existing store read-only (a store copied from another machine works; its WAL file,
  /// when copied beside it, is read too). Null with the reason in `error` when the file is missing
  /// or is not an analytics store.
  static std::unique_ptr<AnalyticsStore> OpenForReading(const std::string& path, std::string& error);
  /// Deletes the store at `path` with its journal files. True when nothing of it is left.
  static bool Erase(const std::string& path);

  /// Starts a new play session and returns its number (1 for the first in this store).
  int64_t BeginSession();
  /// Adds one event; false (with a warning) when it could not be written.
  bool Append(double time, int64_t session, const std::string& name, const std::string& parametersJson);
  /// Deletes rows older than `now` minus the age limit, then the oldest rows beyond the row
  /// limit. Returns the rows deleted.
  int64_t Trim(double now);
  /// Calls `visit` for every row in the order written.
  bool ForEachRow(const std::function<void(const Row&)>& visit, std::string& error) const;
  int64_t RowCount() const;
  /// SQLite's own integrity check of the file ("ok" when whole).
  std::string IntegrityCheck() const;

 private:
  AnalyticsStore(sqlite3* db, Limits limits);
  bool Exec(const char* sql) const;

  sqlite3* m_db = nullptr;
  Limits m_limits;
};

}  // namespace ads
