// The persistent key/value settings store: integers, floats and strings under string keys, in
// one flat namespace (a key holds one value; writing it with another type replaces it).
//
// Promises:
// - Reads come from memory and never touch the disk. An absent key, or one that holds another
//   type, reads as 0, 0.0f or "".
// - Every set is committed to DIR/settings.db before it returns (WAL journal, synchronous=FULL),
//   so a crash or a kill right after a set loses nothing. Values are always bound, never
//   spliced into SQL: any string comes back byte for byte, a float comes back bit for bit.
// - The store never stops the game. A damaged file, one that is not a regular file, or an
//   SQLite file that is not ours is renamed aside (never deleted) and a fresh one started,
//   with every row of a damaged store that can still be read copied in; a folder that cannot
//   be written, or one another copy of the game holds, gives a store that loads what the
//   file holds and then lives in memory only; a failed write is logged and the value is
//   still kept in memory. Every such event is logged at error level.
// - One copy of the game writes a save folder at a time: the store locks the folder.
// - Main thread only; the Log passed in must outlive the store.
//
// The file can be read and edited with the sqlite3 command line. Its one table:
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,
//                         type TEXT NOT NULL CHECK(type IN ('int','float','string')),
//                         value);
// value holds an INTEGER for 'int', a REAL for 'float' (NULL stands for NaN, which SQLite
// cannot store as REAL) and TEXT for 'string'.
#pragma once

#include "engine/core/Log.h"
#include "engine/store/DataDirLock.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class SettingType { Int, Float, String };

struct SettingEntry {
    std::string key;
    SettingType type;
    long long intValue;
    float floatValue;
    std::string stringValue;
};

class Settings {
  public:
    // Opens (or creates) DIR/settings.db; see the promises above for what happens when that
    // cannot be done. Never returns null.
    static std::unique_ptr<Settings> open(const std::string& dir, Log& log);
    static std::unique_ptr<Settings> inMemory(Log& log);

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Adds DELTA to the integer under KEY as it stands in the file, not in memory, inside one
    // transaction, and keeps the sum within [LO, HI]; returns the new value. A credit made so
    // can never write back a balance read before someone else's change.
    int addInt(std::string_view key, long long delta, long long lo, long long hi);

    // Every key, sorted by key (byte order), for state dumps.
    std::vector<SettingEntry> entries() const;
    // False when values live in memory only (the fallback, a file or folder that is
    // read-only, or a save folder another copy of the game holds).
    bool persistent() const { return db_ != nullptr; }
    // The file's path; "" when in memory.
    const std::string& path() const { return path_; }

  private:
    using Value = std::variant<int, float, std::string>;
    enum class Attach { Ok, Damaged, Failed, ReadOnly };

    explicit Settings(Log& log) : log_(log) {}
    Attach attach(const std::string& file, std::string& why);
    // Loads what FILE holds without writing to it or beside it; false (and why) if nothing.
    bool loadReadOnly(const std::string& file, std::string& why);
    void salvageFrom(const std::string& aside);
    void loadRow(sqlite3_stmt* row);
    void detach();
    void put(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    Log& log_;
    DataDirLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace eng
