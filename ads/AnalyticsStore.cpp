/*
 * Keeps analytics events in one SQLite file through a connection that each store owns and closes.
 * A store comes from one of the two open functions, which hand it out only once its tables have
 * been created or read successfully. Queries go through a scoped statement that must be gone
 * before the connection closes, so each method prepares, binds, steps and drops its own. Failures
 * come back as return values, some with a log warning or an error text.
 */
#include "ads/AnalyticsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace ads {

namespace {

// Runs at every open for writing, so each statement must tolerate existing tables. AUTOINCREMENT
// never reuses the id of a deleted row, which lets id order stand for write order after trimming.
// The index on time serves the age-based delete.
constexpr const char* kAnalyticsSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  time REAL NOT NULL,"
    "  session INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  parameters TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_time ON events(time);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

/// A prepared statement, finalised when it goes.
class AnalyticsStatement {
 public:
  // A failed prepare leaves the statement null, so callers test it before binding or stepping.
  AnalyticsStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
      m_statement = nullptr;
    }
  }
  ~AnalyticsStatement() { sqlite3_finalize(m_statement); }
  AnalyticsStatement(const AnalyticsStatement&) = delete;
  AnalyticsStatement& operator=(const AnalyticsStatement&) = delete;
  sqlite3_stmt* Get() const { return m_statement; }
  explicit operator bool() const { return m_statement != nullptr; }

 private:
  sqlite3_stmt* m_statement = nullptr;
};

// SQLite returns null for a NULL column, from which a std::string must not be built. The text is
// copied because SQLite's pointer dies with the next step or finalise.
std::string AnalyticsColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

AnalyticsStore::AnalyticsStore(sqlite3* db, Limits limits) : m_db(db), m_limits(limits) {}

AnalyticsStore::~AnalyticsStore() {
  sqlite3_close(m_db);
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::OpenForWriting(const std::string& path, Limits limits,
                                                               std::string& error) {
  sqlite3* db = nullptr;
  // SQLite usually returns a handle even when opening fails; it carries the error message and
  // still has to be closed.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error =
        std::string("cannot open ") + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to 1000 ms for a lock held by another connection before a call fails as busy.
  sqlite3_busy_timeout(db, 1000);
  // From here the store owns the connection, so an early return closes it. The error text must
  // therefore be built before returning.
  std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(db, limits));
  // WAL: a write that is cut off leaves the database as it was before it; NORMAL sync is enough
  // for that (a power cut may lose the last events, never the file).
  if (!store->Exec("PRAGMA journal_mode=WAL;") || !store->Exec("PRAGMA synchronous=NORMAL;") ||
      !store->Exec(kAnalyticsSchema)) {
    error = std::string("cannot set up ") + path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::OpenForReading(const std::string& path, std::string& error) {
  std::error_code code;
  // Checked first so that a missing file gets a plain message; the error_code overload reports
  // failure without throwing.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = "no analytics store at " + path;
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error =
        std::string("cannot open ") + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(db, Limits{}));
  // SQLite reads the file lazily, so opening a file of another format can succeed. Counting the
  // events forces a real read and proves the table exists. Declared after the store, the statement
  // is finalised before the connection closes.
  AnalyticsStatement check(db, "SELECT count(*) FROM events;");
  if (!check || sqlite3_step(check.Get()) != SQLITE_ROW) {
    error = path + " is not an analytics store (" + sqlite3_errmsg(db) + ")";
    return nullptr;
  }
  return store;
}

// Any store open on this path should be closed first. A file that is already missing is no error,
// so erasing an absent store returns true.
bool AnalyticsStore::Erase(const std::string& path) {
  bool gone = true;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code code;
    std::filesystem::remove(path + suffix, code);
    gone = gone && !std::filesystem::exists(path + suffix, code);
  }
  return gone;
}

bool AnalyticsStore::Exec(const char* sql) const {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    engine::Log::Warning(std::string("analytics store: ") + (message != nullptr ? message : "error"));
    sqlite3_free(message);
    return false;
  }
  return true;
}

// The counter lives in meta, so trimming events does not reset it: the first call inserts 1, the
// next raises it to 2. Returns 0 when the number cannot be read back.
int64_t AnalyticsStore::BeginSession() {
  Exec(
      "INSERT INTO meta(key, value) VALUES('last_session', 1) "
      "ON CONFLICT(key) DO UPDATE SET value = value + 1;");
  AnalyticsStatement read(m_db, "SELECT value FROM meta WHERE key = 'last_session';");
  if (!read || sqlite3_step(read.Get()) != SQLITE_ROW) {
    return 0;
  }
  return sqlite3_column_int64(read.Get(), 0);
}

bool AnalyticsStore::Append(double time, int64_t session, const std::string& name,
                            const std::string& parametersJson) {
  AnalyticsStatement insert(m_db, "INSERT INTO events(time, session, name, parameters) VALUES(?, ?, ?, ?);");
  if (!insert) {
    engine::Log::Warning(std::string("analytics store: ") + sqlite3_errmsg(m_db));
    return false;
  }
  // Parameters are numbered from 1, while result columns count from 0. Binding the values keeps
  // quotes in a name or in the JSON from being read as SQL.
  sqlite3_bind_double(insert.Get(), 1, time);
  sqlite3_bind_int64(insert.Get(), 2, session);
  sqlite3_bind_text(insert.Get(), 3, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(insert.Get(), 4, parametersJson.c_str(), static_cast<int>(parametersJson.size()),
                    SQLITE_TRANSIENT);
  // An insert yields no rows, so success is SQLITE_DONE, not SQLITE_ROW.
  if (sqlite3_step(insert.Get()) != SQLITE_DONE) {
    engine::Log::Warning(std::string("analytics store: event not written: ") + sqlite3_errmsg(m_db));
    return false;
  }
  return true;
}

// The two deletes are independent: if one fails it adds nothing to the total and the other still
// runs.
int64_t AnalyticsStore::Trim(double now) {
  int64_t deleted = 0;
  AnalyticsStatement old(m_db, "DELETE FROM events WHERE time < ?;");
  if (old) {
    // With the default limit of 7,776,000 seconds, a row exactly that old stays; only strictly
    // older ones go.
    sqlite3_bind_double(old.Get(), 1, now - m_limits.maxAgeSeconds);
    if (sqlite3_step(old.Get()) == SQLITE_DONE) {
      // Read only after a completed delete, since SQLite would otherwise still report the count of
      // an earlier statement.
      deleted += sqlite3_changes64(m_db);
    }
  }
  // Newest first, OFFSET skips the rows to keep and LIMIT -1 selects all the rest. With maxRows
  // 200000 and 200003 rows, the three lowest ids are deleted.
  AnalyticsStatement excess(
      m_db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id DESC LIMIT -1 OFFSET ?);");
  if (excess) {
    sqlite3_bind_int64(excess.Get(), 1, m_limits.maxRows);
    if (sqlite3_step(excess.Get()) == SQLITE_DONE) {
      deleted += sqlite3_changes64(m_db);
    }
  }
  return deleted;
}

// Rows are streamed, so `visit` may already have seen some when a later step fails and this
// returns false.
bool AnalyticsStore::ForEachRow(const std::function<void(const Row&)>& visit, std::string& error) const {
  AnalyticsStatement select(m_db, "SELECT id, time, session, name, parameters FROM events ORDER BY id;");
  if (!select) {
    error = sqlite3_errmsg(m_db);
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select.Get())) == SQLITE_ROW) {
    Row row;
    row.id = sqlite3_column_int64(select.Get(), 0);
    row.time = sqlite3_column_double(select.Get(), 1);
    row.session = sqlite3_column_int64(select.Get(), 2);
    row.name = AnalyticsColumnText(select.Get(), 3);
    row.parametersJson = AnalyticsColumnText(select.Get(), 4);
    visit(row);
  }
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}

// Returns 0 for a failed query as well as for an empty table.
int64_t AnalyticsStore::RowCount() const {
  AnalyticsStatement count(m_db, "SELECT count(*) FROM events;");
  return count && sqlite3_step(count.Get()) == SQLITE_ROW ? sqlite3_column_int64(count.Get(), 0) : 0;
}

// Takes only the first result row, so a damaged file yields the first problem found.
std::string AnalyticsStore::IntegrityCheck() const {
  AnalyticsStatement check(m_db, "PRAGMA integrity_check;");
  return check && sqlite3_step(check.Get()) == SQLITE_ROW ? AnalyticsColumnText(check.Get(), 0)
                                                          : "unreadable";
}

}  // namespace ads
