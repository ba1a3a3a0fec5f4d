/*
 * Tells a settings store from another SQLite file by querying the schema catalogue for one object
 * that does not belong.
 */
#include "engine/store/StoreSchema.h"

#include <sqlite3.h>

namespace eng {

bool hasForeignSchema(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    // An index SQLite builds for a PRIMARY KEY has NULL sql, so one added with CREATE INDEX counts
    // as foreign.
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name FROM sqlite_master WHERE NOT ("
                           "(type = 'table' AND name = 'settings') OR "
                           "(type = 'index' AND tbl_name = 'settings' AND sql IS NULL))",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false; // unreadable schema: the damage checks say why
    }
    bool foreign = false;
    // One row settles it; no row, or a failed step, leaves the answer false.
    if (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        why = "it holds the " + text(0) + " '" + text(1) + "', which is not ours";
        foreign = true;
    }
    sqlite3_finalize(st);
    return foreign;
}

} // namespace eng
