// SaveSync: tells the platform that the store committed a change. On the desktop SQLite's own
// fsync already made it durable and this does nothing. In a browser the save folder is a file
// system in memory, mirrored to the browser's IndexedDB: each call asks the page to copy the
// folder there (one transaction for every changed file, so the database and its journal stay
// consistent), and the page logs "store: saved N" once the N-th commit is on disk.
#pragma once

namespace eng {

void saveCommitted();

} // namespace eng
