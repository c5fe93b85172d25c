/*
 * Tests an index against a table's size and logs a miss in one of two wordings, with the text
 * built only when needed.
 */
#include "game/common/table_guard.h"

#include <string>

namespace game {

bool tableHolds(tb::Log& log, size_t size, long long index, std::string_view owner, std::string_view table,
                std::string_view tableSuffix, TableMiss wording) {
    // The sign is tested before the cast, which would turn -1 into a huge number. With 4 entries,
    // 3 passes and 4 misses.
    if (index >= 0 && static_cast<unsigned long long>(index) < size) return true;
    std::string name = std::string(table) + std::string(tableSuffix);
    std::string i = std::to_string(index), n = std::to_string(size);
    if (wording == TableMiss::NoItem)
        log.info(std::string(owner) + ": no item " + i + " in " + name + " (" + n + " items); skipped");
    else
        log.info(std::string(owner) + ": index " + i + " is outside " + name + " (" + n +
                 " entries); skipped");
    return false;
}

}  // namespace game
