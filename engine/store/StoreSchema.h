// Whether an SQLite file that opens cleanly is a settings store of this game: nothing in it
// but our one table (and that table's own index). Anything else (a settings VIEW, another
// program's tables) is someone else's file, to be kept whole rather than adopted.
#pragma once

#include <string>

struct sqlite3;

namespace eng {

// True when DB holds anything besides the settings table; WHY names the first such object.
// A database with no objects at all (a store made and not yet filled) is ours.
bool hasForeignSchema(sqlite3* db, std::string& why);

} // namespace eng
