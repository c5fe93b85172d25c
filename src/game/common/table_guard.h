#pragma once
// Indices that come from the save, from a scene's buttons or from another table, pointing into a
// table the scene filled in. A damaged or hand-edited save, or a scene whose tables are shorter
// than its truck or level list, must not make the game read past a table: one that misses is said
// once in the log and the step is skipped (a thrown error would also skip the steps after it).
#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

// How the log line of a miss reads. The garage's components and the career's loaders have
// always said it in their own words, and the logs people search keep both.
enum class TableMiss {
    NoItem,   // "T_Shop: no item 9 in hornPrice (4 items); skipped"
    Outside,  // "VehicleSelect: index 1 is outside Values (1 entries); skipped"
};

// The one guard: true when `index` points into a table of `size` entries; otherwise the log line
// names the owner and the table (`table` followed by `tableSuffix`), and false.
bool tableHolds(tb::Log& log, size_t size, long long index, std::string_view owner, std::string_view table,
                std::string_view tableSuffix, TableMiss wording);

// For a component's own field: its type names the owner.
template <class Table>
bool inTable(const tb::Component& self, const Table& table, long long index, std::string_view field,
             std::string_view suffix = {}) {
    return tableHolds(self.log(), table.size(), index, self.typeName(), field, suffix, TableMiss::NoItem);
}

// The entry itself, or null when `index` misses the table.
template <class Vec>
auto* entryOrSkip(tb::Log& log, Vec& table, long long index, std::string_view owner,
                  std::string_view tableName) {
    using Entry = decltype(&table[0]);
    if (!tableHolds(log, table.size(), index, owner, tableName, {}, TableMiss::Outside))
        return static_cast<Entry>(nullptr);
    return &table[static_cast<size_t>(index)];
}

}  // namespace game
