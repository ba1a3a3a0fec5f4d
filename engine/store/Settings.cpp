#include "engine/store/Settings.h"
#include "engine/store/SaveSync.h"

#include "engine/store/StoreSalvage.h"
#include "engine/store/StoreSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

const char* typeName(SettingType type) {
    switch (type) {
    case SettingType::Int:
        return "int";
    case SettingType::Float:
        return "float";
    case SettingType::String:
        return "string";
    }
    return "string";
}

// Only these mean the bytes themselves are bad; anything else (busy, I/O, permissions) may
// pass, so such a file is left where it is rather than put aside.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement to the end; the first column of its first row goes to *first.
int run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    bool seen = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first && !seen) {
            const auto* text = sqlite3_column_text(st, 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
        seen = true;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
                                     "value)";

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// True (and why) when FILE exists but is not a settings store we can use. It looks through a
// read-only connection: a read-write one would checkpoint or delete a damaged file's -wal when
// closing, and that journal has to be kept as it was. Other failures are left to the real open.
bool isDamaged(const std::string& file, std::string& why) {
    if (!present(file))
        return false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string check, tables;
    if (rc == SQLITE_OK)
        rc = run(db, "PRAGMA quick_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
        why = "quick_check: " + check;
        sqlite3_close(db);
        return true;
    }
    // A file without our table (a crash right after creating it) is simply a new store.
    if (rc == SQLITE_OK)
        rc = run(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'",
                 &tables);
    bool damaged = false;
    if (rc == SQLITE_OK && hasForeignSchema(db, why)) {
        sqlite3_close(db);
        return true;
    }
    if (rc == SQLITE_OK && tables != "0") {
        rc = run(db, "SELECT key, type, value FROM settings");
        // A table of another shape under our name is no more usable than garbage.
        if (rc == SQLITE_ERROR) {
            why = std::string("not a settings table: ") + sqlite3_errmsg(db);
            damaged = true;
        }
    }
    if (isDamage(rc)) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = true;
    }
    sqlite3_close(db);
    return damaged;
}

// Renames FILE and its -wal and -shm companions to FILE.corrupt-<n>[-wal|-shm] with the first
// unused n; the journal goes first so that a fresh database can never replay a stale one.
// Returns the new name of FILE, or "" (and why) when something could not be moved.
std::string moveAside(const std::string& file, std::string& why) {
    for (int n = 1; n < 10000; ++n) {
        const std::string base = file + ".corrupt-" + std::to_string(n);
        if (present(base) || present(base + "-wal") || present(base + "-shm"))
            continue;
        for (const char* suffix : {"-wal", "-shm", ""}) {
            if (!present(file + suffix))
                continue;
            std::error_code ec;
            fs::rename(file + suffix, base + suffix, ec);
            if (ec) {
                why = ec.message();
                return "";
            }
        }
        return base;
    }
    why = "too many damaged copies already kept";
    return "";
}

void removeWithCompanions(const std::string& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(file + suffix, ignored);
}

// A first start makes the store from nothing. Made in place, that costs seven synchronous
// flushes of an empty file (tens of milliseconds on a slow disk, before the first frame).
// Instead it is made under a temporary name with no flushes, flushed once and linked into
// place, so that no half-made file ever carries the real name; the link never replaces a
// store another copy of the game made meanwhile. The new name reaches the disk with the
// folder flush SQLite makes on the first committed set; a crash before that leaves no store,
// which is exactly what there was. False when anything went wrong: the caller then makes the
// store in place as it always did.
bool buildFresh(const std::string& file) {
    const std::string temp = file + ".new";
    removeWithCompanions(temp);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::string mode;
    if (rc == SQLITE_OK)
        rc = run(db, "PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK)
        rc = run(db, "PRAGMA journal_mode=MEMORY");
    if (rc == SQLITE_OK)
        rc = run(db, kCreateTable);
    if (rc == SQLITE_OK)
        rc = run(db, "PRAGMA journal_mode=WAL", &mode);
    if (sqlite3_close(db) != SQLITE_OK)
        rc = SQLITE_ERROR;
    bool ok = rc == SQLITE_OK && mode == "wal" && !present(temp + "-wal");
    if (ok) {
        const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    ok = ok && ::link(temp.c_str(), file.c_str()) == 0;
    removeWithCompanions(temp);
    return ok;
}

} // namespace

std::unique_ptr<Settings> Settings::inMemory(Log& log) {
    return std::unique_ptr<Settings>(new Settings(log));
}

std::unique_ptr<Settings> Settings::open(const std::string& dir, Log& log) {
    std::unique_ptr<Settings> store(new Settings(log));
    const std::string lost = "; progress will not be saved this session";
    std::error_code ec;
    if (!dir.empty())
        fs::create_directories(dir, ec);
    std::error_code ignored;
    if (dir.empty() || !fs::is_directory(dir, ignored)) {
        log.error("settings: cannot create the save folder '" + dir + "' (" +
                  (ec ? ec.message() : std::string("not a folder")) + ")" + lost);
        return store;
    }
    const std::string file = (fs::path(dir) / "settings.db").string();
    std::string why;
    auto readOnly = [&](const std::string& reason) {
        std::string loadWhy;
        if (present(file) && store->loadReadOnly(file, loadWhy))
            log.error("settings: " + reason + "; loaded the saved progress read-only, and " +
                      "changes will not be saved this session");
        else
            log.error("settings: " + reason + lost);
        return std::move(store);
    };
    std::string lockWhy;
    store->lock_ = DataDirLock::acquire(dir, lockWhy);
    if (store->lock_.state() == DataDirLock::State::HeldElsewhere)
        return readOnly("the game is already running with the save folder '" + dir + "'");
    if (::access(dir.c_str(), W_OK) != 0)
        return readOnly("cannot write to the save folder '" + dir + "' (" + std::strerror(errno) +
                        ")");
    if (store->lock_.state() == DataDirLock::State::Unavailable)
        log.warning("settings: cannot lock the save folder (" + lockWhy +
                    "); another copy of the game could write over this one's changes");

    // A FIFO would block the open for ever and a folder or device is no store: anything but
    // a regular file under our name is set aside before SQLite sees it.
    std::error_code statusError;
    const fs::file_status status = fs::symlink_status(file, statusError);
    if (!statusError && fs::exists(status) && !fs::is_regular_file(status)) {
        std::string moveWhy;
        const std::string aside = moveAside(file, moveWhy);
        if (aside.empty()) {
            log.error("settings: " + file +
                      " is not a regular file and could not be moved aside (" + moveWhy + ")" +
                      lost);
            return store;
        }
        log.error("settings: " + file + " is not a regular file; kept it as " + aside +
                  " and started a fresh store");
    }
    // Only where nothing at all is there yet: a journal left beside a missing file is the
    // in-place path's to clear away.
    if (!present(file) && !present(file + "-wal") && !present(file + "-shm") &&
        !present(file + "-journal"))
        buildFresh(file);
    Attach result = isDamaged(file, why) ? Attach::Damaged : store->attach(file, why);
    if (result == Attach::Damaged) {
        std::string moveWhy;
        const std::string aside = moveAside(file, moveWhy);
        if (aside.empty()) {
            log.error("settings: " + file + " is damaged (" + why +
                      ") and could not be moved aside (" + moveWhy + ")" + lost);
            return store;
        }
        result = store->attach(file, why);
        if (result == Attach::Ok)
            store->salvageFrom(aside);
        const std::size_t saved = store->values_.size();
        log.error("settings: " + file + " is damaged or not ours (" + why + "); kept it as " +
                  aside + " and started a fresh store" +
                  (saved ? " with the " + std::to_string(saved) + " values that could be read"
                         : std::string()));
    }
    switch (result) {
    case Attach::Ok:
        break;
    case Attach::ReadOnly:
        log.error("settings: " + file + " is read-only; changes will not be saved this session");
        break;
    case Attach::Damaged:
    case Attach::Failed:
        log.error("settings: cannot open " + file + " (" + why + ")" + lost);
        break;
    }
    return store;
}

Settings::~Settings() {
    detach();
}

void Settings::detach() {
    sqlite3_finalize(write_);
    write_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

Settings::Attach Settings::attach(const std::string& file, std::string& why) {
    auto fail = [&](int rc, Attach kind) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        detach();
        values_.clear();
        return kind;
    };
    auto classify = [](int rc) { return isDamage(rc) ? Attach::Damaged : Attach::Failed; };

    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, classify(rc));
    // Another program (the sqlite3 shell, say) may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 100);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    if (!readOnly) {
        std::string mode;
        if ((rc = run(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
            return fail(rc, classify(rc));
        if (mode != "wal")
            log_.warning("settings: journal mode is '" + mode + "', not wal; writes stay durable");
        if ((rc = run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK)
            return fail(rc, classify(rc));
        rc = run(db_, kCreateTable);
        if (rc != SQLITE_OK)
            return fail(rc, classify(rc));
    }

    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows, nullptr);
    // A table of another shape under our name is not a file we can use, just like garbage.
    if (rc != SQLITE_OK)
        return fail(rc, rc == SQLITE_ERROR ? Attach::Damaged : classify(rc));
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW)
        loadRow(rows);
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE)
        return fail(rc, classify(rc));

    if (readOnly) {
        auto kept = std::move(values_);
        detach();
        values_ = std::move(kept);
        return Attach::ReadOnly;
    }
    rc = sqlite3_prepare_v3(db_,
                            "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                            -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, classify(rc));
    path_ = file;
    return Attach::Ok;
}

bool Settings::loadReadOnly(const std::string& file, std::string& why) {
    auto load = [&](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        sqlite3_stmt* rows = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 100);
            rc =
                sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &rows, nullptr);
        }
        std::map<std::string, Value, std::less<>> kept;
        std::swap(kept, values_);
        while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW)
            loadRow(rows), rc = SQLITE_OK;
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        why = rc == SQLITE_OK ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_finalize(rows);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            values_ = std::move(kept);
        return rc == SQLITE_OK;
    };
    if (load(file, SQLITE_OPEN_READONLY))
        return true;
    // A journal that cannot be read beside it (no -shm, and a folder we cannot write) keeps
    // a plain read-only open out; the file alone still holds every checkpointed value.
    std::string uri = "file:";
    for (char c : file) {
        if (c == '?' || c == '#' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 15];
            uri += hex[c & 15];
        } else {
            uri += c;
        }
    }
    return load(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void Settings::salvageFrom(const std::string& aside) {
    salvageRows(aside, [this](sqlite3_stmt* row) { loadRow(row); });
    if (values_.empty())
        return;
    run(db_, "BEGIN");
    const auto salvaged = values_;
    for (const auto& [key, value] : salvaged)
        put(key, value);
    run(db_, "COMMIT");
}

int Settings::addInt(std::string_view key, long long delta, long long lo, long long hi) {
    auto sumOf = [&](long long base) {
        return static_cast<int>(std::clamp(std::clamp(base, lo, hi) + delta,
                                           std::max<long long>(lo, INT_MIN),
                                           std::min<long long>(hi, INT_MAX)));
    };
    if (!db_) {
        const int sum = sumOf(getInt(key));
        put(key, sum);
        return sum;
    }
    // The write lock is taken before the read, so nothing can change the value in between.
    if (run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
        log_.error("settings: could not start a transaction for " + std::string(key) + " (" +
                   sqlite3_errmsg(db_) + "); added to the value in memory");
        const int sum = sumOf(getInt(key));
        put(key, sum);
        return sum;
    }
    long long stored = getInt(key);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1 AND type = 'int'", -1,
                           &st, nullptr) == SQLITE_OK &&
        sqlite3_bind_text64(st, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                            SQLITE_UTF8) == SQLITE_OK) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER)
            stored = sqlite3_column_int64(st, 0);
        else if (rc == SQLITE_DONE)
            stored = 0;
    }
    sqlite3_finalize(st);
    const int sum = sumOf(stored);
    put(key, sum);
    if (run(db_, "COMMIT") != SQLITE_OK) {
        log_.error("settings: could not save " + std::string(key) + " (" + sqlite3_errmsg(db_) +
                   "); the value is kept for this session only");
        run(db_, "ROLLBACK");
    }
    return sum;
}

void Settings::loadRow(sqlite3_stmt* row) {
    const auto* keyText = sqlite3_column_text(row, 0);
    if (!keyText)
        return;
    std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(row, 0));
    const auto* typeText = sqlite3_column_text(row, 1);
    const std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(row, 2);

    if (type == "int" && storage == SQLITE_INTEGER) {
        const long long v = sqlite3_column_int64(row, 2);
        if (v < INT_MIN || v > INT_MAX)
            log_.warning("settings: stored " + key + " is out of the integer range; clamped");
        values_[key] = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
    } else if (type == "float" && storage == SQLITE_NULL) {
        values_[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        values_[key] = std::string(bytes ? bytes : "", sqlite3_column_bytes(row, 2));
    } else {
        log_.warning("settings: ignored stored " + key + ": its value is not of type '" + type +
                     "'");
    }
}

const Settings::Value* Settings::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Settings::getInt(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float Settings::getFloat(std::string_view key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string Settings::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void Settings::setInt(std::string_view key, int value) {
    put(key, value);
}
void Settings::setFloat(std::string_view key, float value) {
    put(key, value);
}
void Settings::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

void Settings::put(std::string_view key, Value value) {
    if (write_) {
        // An empty view may carry a null pointer, which SQLite would store as NULL.
        const char* keyBytes = key.data() ? key.data() : "";
        int rc = sqlite3_bind_text64(write_, 1, keyBytes, key.size(), SQLITE_STATIC, SQLITE_UTF8);
        SettingType type = SettingType::Int;
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&value)) {
                rc = sqlite3_bind_int64(write_, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                type = SettingType::Float;
                rc = std::isnan(*f) ? sqlite3_bind_null(write_, 3)
                                    : sqlite3_bind_double(write_, 3, static_cast<double>(*f));
            } else {
                type = SettingType::String;
                const std::string& s = std::get<std::string>(value);
                rc =
                    sqlite3_bind_text64(write_, 3, s.c_str(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(write_, 2, typeName(type), -1, SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(write_);
        if (rc != SQLITE_DONE) {
            log_.error("settings: could not save " + std::string(key) + " (" + sqlite3_errstr(rc) +
                       "); the value is kept for this session only");
        } else {
            saveCommitted();
        }
        sqlite3_reset(write_);
        sqlite3_clear_bindings(write_);
    }
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

std::vector<SettingEntry> Settings::entries() const {
    std::vector<SettingEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        SettingEntry e{key, SettingType::Int, 0, 0.0f, {}};
        if (const int* i = std::get_if<int>(&value)) {
            e.intValue = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            e.type = SettingType::Float;
            e.floatValue = *f;
        } else {
            e.type = SettingType::String;
            e.stringValue = std::get<std::string>(value);
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace eng
