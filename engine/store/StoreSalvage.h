// What can still be read out of a damaged store that has been moved aside. SQLite reads a
// damaged table in key order until it meets a bad page; every row before that, and every row
// of pages it can still reach, is handed over, so that one bad page loses its own rows and
// not the whole save.
#pragma once

#include <functional>
#include <string>

struct sqlite3_stmt;

namespace eng {

// Calls ROW for every readable row of the settings table in FILE (columns key, type, value);
// a row may come twice, the later copy being the same. The file is opened read-only and never
// changed.
void salvageRows(const std::string& file, const std::function<void(sqlite3_stmt*)>& row);

} // namespace eng
