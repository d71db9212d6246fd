/*
 * Keeps settings in one SQLite table, reached through five statements that Open prepares once and
 * Close finalizes. The constructor has Check examine the file over a separate read-only connection
 * before Open gets it for writing; if either fails, Close clears what was half built and Open runs
 * again on an in-memory database. From then on each get, set, has and delete call locks mutex_,
 * gives up early if its statement is null, then binds and steps it, while a StatementScope leaves
 * it ready for the next call. Typed reads compare both the type tag and SQLite's own storage type
 * before returning a value.
 */
#include "engine/store/SqliteSettingsStore.h"

#include "engine/log/Log.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace Engine {

namespace {

// Type tags in the type column.
enum StoredType : int { kInt = 1, kFloat = 2, kString = 3 };

// Resets a statement and drops its bindings when the scope ends, whatever happened in it.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* s) : s_(s) {}
    // Callers declare the scope after their lock, so this runs while the mutex is still held. The
    // reset ends the read a stepped SELECT keeps open; clearing drops the SQLITE_STATIC pointers
    // into the caller's text before that text can go away.
    ~StatementScope() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* s_;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of a zero-length
// text; a NULL value would then fail the SQLITE_TEXT test in GetString.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // Bound by length, so texts may hold any bytes; the view outlives the step.
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message is allocated by SQLite, so it is copied into error before being freed; freeing
    // null does nothing.
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file) {
    std::error_code ec;
    // An absolute path keeps file() and the log messages meaningful even if the working directory
    // changes later.
    file_ = std::filesystem::absolute(file, ec);
    if (ec) file_ = file;
    // A failure to create the directory is not handled here: Check then sees no file and passes,
    // Open fails, and the in-memory fallback takes over.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string error;
    // Check has to come first, because Open already writes when it switches the journal mode and
    // creates the table.
    if (Check(file_, error) && Open(file_.string(), error)) {
        persistent_ = true;
        if (sqlite3_db_readonly(db_, "main") == 1) {
            readOnly_ = true;
            Log::Error("Settings store " + file_.string() +
                       " is read-only; settings changed in this run are not saved");
        }
        return;
    }
    Log::Error("Settings store " + file_.string() + " cannot be used (" + error +
               "); settings are kept in memory for this run and the file is left as it is");
    // Open may have stopped halfway with a connection and some statements set. They are released
    // first, since the second Open overwrites the same members.
    Close();
    if (!Open(":memory:", error)) {
        Log::Error("Settings store: the in-memory fallback failed too (" + error + ")");
        // With all handles null, getters return their defaults and setters do nothing.
        Close();
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

bool SqliteSettingsStore::Check(const std::filesystem::path& file, std::string& error) {
    // The store writes the file and its journal: a link there would send the writes elsewhere.
    std::error_code ec;
    // For a file named a.db this also covers a.db-wal, a.db-shm and a.db-journal; those that do
    // not exist are skipped.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = file;
        path += suffix;
        // symlink_status describes the link itself, where status would follow it and report the
        // target. If the query fails, the type is not regular either, so the file is refused
        // below.
        const auto status = std::filesystem::symlink_status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found) continue;
        if (std::filesystem::is_symlink(status)) {
            error = path.filename().string() + " is a symbolic link";
            return false;
        }
        if (!std::filesystem::is_regular_file(status)) {
            error = path.filename().string() + " is not a regular file";
            return false;
        }
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return true; // a new store

    // Read only, so that a file that is refused is not changed in any way (not even its journal mode).
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
    bool ok = sqlite3_open_v2(file.c_str(), &db, flags, nullptr) == SQLITE_OK;
    if (!ok) error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    // One text per query: the first column of every row, joined by ",".
    auto rows = [&](const char* sql) {
        // Failures are reported through the captured ok and error while the text gathered so far
        // is returned, so callers test ok before judging the result.
        std::string out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            ok = false;
            error = sqlite3_errmsg(db);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            if (!out.empty()) out += ',';
            out += text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        if (rc != SQLITE_DONE) {
            ok = false;
            error = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        return out;
    };
    if (ok) {
        const std::string tables = rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        // No tables at all is accepted, and Open then creates the table. Otherwise the list must
        // be exactly "settings", with the columns key, type and value in that order. The inner ok
        // test keeps a query's own error from being replaced by the schema message.
        if (ok && !tables.empty() &&
            (tables != "settings" ||
             rows("SELECT name FROM pragma_table_info('settings')") != "key,type,value")) {
            ok = false;
            error = "it holds tables other than the settings table";
        }
    }
    if (ok) {
        // An undamaged database answers with the single row "ok"; otherwise the joined findings
        // become the error text.
        const std::string check = rows("PRAGMA quick_check");
        if (ok && check != "ok") {
            ok = false;
            error = check;
        }
    }
    // A failed open can still leave a handle that must be closed, so this runs on both outcomes.
    sqlite3_close_v2(db);
    return ok;
}

bool SqliteSettingsStore::Open(const std::string& location, std::string& error) {
    // NOMUTEX drops SQLite's own locking of the connection, so every use of db_ and its statements
    // after construction must hold mutex_.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(location.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for a lock held by another connection before failing. The calling thread
    // holds mutex_ meanwhile, so other callers of this store wait as well.
    sqlite3_busy_timeout(db_, 2000);

    // The file passed Check; a read-only one keeps its journal mode (the switch would fail).
    if (sqlite3_db_readonly(db_, "main") != 1 && !Exec(db_, "PRAGMA journal_mode=WAL", error)) return false;
    if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return false;
    // The value column has no declared type, so SQLite keeps each value's storage type: a float
    // 2.0 stays REAL, as the check in GetFloat needs. A write-protected empty file gets no table,
    // so preparing the statements below fails and the constructor falls back to memory.
    if (sqlite3_db_readonly(db_, "main") != 1 &&
        !Exec(db_, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER, value)", error))
        return false;

    struct {
        sqlite3_stmt** target;
        const char* sql;
    } const statements[] = {
        {&select_, "SELECT type, value FROM settings WHERE key = ?1"},
        {&upsert_, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&has_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive until its
// last statement is finalized. Nulling the pointers makes a repeated Close harmless and is what
// the null checks in the other methods rely on.
void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &has_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, std::string_view key, const char* what) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    // The message is read before the caller's StatementScope resets the statement. The setters and
    // deletes ignore the result, so the log is the only sign of a failed write.
    Log::Error(std::string("Settings store: cannot ") + what + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(db_));
    return false;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    if (select_ == nullptr) return defaultValue;
    StatementScope scope(select_);
    BindText(select_, 1, key);
    if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_int(select_, 0) != kInt ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(select_, 1);
    // SQLite integers have 64 bits. A stored 3000000000 does not fit an int and reads as the
    // default rather than being cut down.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    if (upsert_ == nullptr) return;
    StatementScope scope(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, value);
    Run(upsert_, key, "write");
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (select_ == nullptr) return defaultValue;
    StatementScope scope(select_);
    BindText(select_, 1, key);
    if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_int(select_, 0) != kFloat ||
        sqlite3_column_type(select_, 1) != SQLITE_FLOAT)
        return defaultValue;
    const double v = sqlite3_column_double(select_, 1);
    // A double such as 1e300 is beyond the float range, and converting it would be undefined.
    // Infinity is caught here too, while NaN never gets this far: SQLite binds it as NULL, which
    // fails the SQLITE_FLOAT test.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(v);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    if (upsert_ == nullptr) return;
    StatementScope scope(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, kFloat);
    // Widening is exact, so the float reads back bit for bit.
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    Run(upsert_, key, "write");
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    if (select_ == nullptr) return std::string(defaultValue);
    StatementScope scope(select_);
    BindText(select_, 1, key);
    if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_int(select_, 0) != kString ||
        sqlite3_column_type(select_, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 1));
    const int size = sqlite3_column_bytes(select_, 1);
    // The text pointer is valid only until the statement is reset. The returned string is built
    // before the scope's destructor runs, and the explicit size keeps embedded zero bytes.
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (upsert_ == nullptr) return;
    StatementScope scope(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, kString);
    BindText(upsert_, 3, value);
    Run(upsert_, key, "write");
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (has_ == nullptr) return false;
    StatementScope scope(has_);
    BindText(has_, 1, key);
    // The type tag is not looked at, so a key can exist while a getter of another type gives its
    // default.
    return sqlite3_step(has_) == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (delete_ == nullptr) return;
    StatementScope scope(delete_);
    BindText(delete_, 1, key);
    Run(delete_, key, "delete");
}

void SqliteSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (deleteAll_ == nullptr) return;
    StatementScope scope(deleteAll_);
    Run(deleteAll_, "*", "delete");
}

void SqliteSettingsStore::Save() {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr || !persistent_) return;
    std::string error;
    // A passive checkpoint does not wait for other readers or writers. A failure is only a
    // warning, since the values are already committed.
    if (!Exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", error))
        Log::Warning("Settings store checkpoint: " + error);
}

} // namespace Engine
