#include "engine/store/StoreSalvage.h"

#include <sqlite3.h>

namespace eng {

namespace {

void readFrom(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
    sqlite3_finalize(st);
}

} // namespace

void salvageRows(const std::string& file, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A scan stops at the first bad page; rows past it may still be found one by one
        // through the key index, so both are tried and the later pass fills in the rest.
        readFrom(db, "SELECT key, type, value FROM settings", row);
        readFrom(db,
                 "SELECT key, type, value FROM settings INDEXED BY "
                 "sqlite_autoindex_settings_1 WHERE key > '' ORDER BY key DESC",
                 row);
    }
    sqlite3_close(db);
}

} // namespace eng
