#pragma once

#include "engine/store/ISettingsStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The settings store on disk: one SQLite file, table settings(key, type, value), WAL journal with
// synchronous=NORMAL. Every Set is one atomic statement, committed when it returns, so a write
// survives a killed process and is never half written. A file that cannot be opened, is corrupt, holds
// another schema or is a link is reported through the log and left untouched (it is checked read-only
// before it is opened for writing); the store then keeps its values in memory.
class SqliteSettingsStore final : public ISettingsStore {
public:
    explicit SqliteSettingsStore(const std::filesystem::path& file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Moves the journal into the main file (a passive checkpoint).
    void Save() override;

    // False when the file could not be used and the values live in memory only.
    bool IsPersistent() const { return persistent_; }
    // The file is used but cannot be written (reported at open): reads work, writes fail.
    bool IsReadOnly() const { return readOnly_; }
    const std::filesystem::path& file() const { return file_; }

private:
    // Whether an existing file may be opened for writing: a regular file (no link), a settings store
    // or an empty database, undamaged. Changes nothing.
    static bool Check(const std::filesystem::path& file, std::string& error);
    bool Open(const std::string& location, std::string& error);
    void Close();
    // Runs a statement that returns no rows (after the caller bound its parameters), then resets it.
    bool Run(sqlite3_stmt* statement, std::string_view key, const char* what);

    std::filesystem::path file_;
    bool persistent_ = false;
    bool readOnly_ = false;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

} // namespace Engine
