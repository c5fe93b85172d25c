#pragma once
// Reads the rows of the `prefs` table out of a damaged save, page by page, without SQLite: a
// bad page makes SQLite give up on the whole table, while most of the other pages are fine.
//
// The table is a B-tree without rowids, so every entry (in its interior pages as well as its
// leaves) is a whole row. The tree is walked from its root as the file's schema names it; when
// a page on the way is unreadable, every other page that reads as a page of such a tree and is
// neither free nor part of another structure is taken as well, so that the rows below a broken
// interior page are found. Committed frames of a write-ahead log beside the file stand in for
// the pages they replace, as SQLite would read them.
#include <string>
#include <vector>

#include "platform/store/stored_row.h"

namespace tb::store {

struct Salvage {
    std::vector<Row> rows;
    // Pages of the table that could not be read: whatever stood on them is lost, uncounted.
    int unreadablePages = 0;
    // Entries on readable pages that could not be decoded.
    int unreadableRows = 0;
};

// Reads `path` and, when it is there, `path` + "-wal".
Salvage salvageRows(const std::string& path);

}  // namespace tb::store
