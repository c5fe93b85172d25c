#pragma once
// Reading a scene table at an index that came from the save or from another table. A damaged or
// hand-edited save, or a scene whose tables are shorter than its truck or level list, must not
// make the game read past a table: the entry is skipped and the log says which one, once.
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace game {

template <class Vec>
auto* entryOrSkip(tb::Log& log, Vec& table, long long index, std::string_view owner,
                  std::string_view tableName) {
    if (index >= 0 && static_cast<unsigned long long>(index) < table.size())
        return &table[static_cast<size_t>(index)];
    log.info(std::string(owner) + ": index " + std::to_string(index) + " is outside " +
             std::string(tableName) + " (" + std::to_string(table.size()) + " entries); skipped");
    return static_cast<decltype(&table[0])>(nullptr);
}

}  // namespace game
