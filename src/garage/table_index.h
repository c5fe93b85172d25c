#pragma once
// Indices that come from the save or from a scene's buttons and point into a table the scene
// filled in. One that misses the table is said once in the log and the step is skipped:
// reading past a table is never right, and a thrown error would also skip the steps after it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

template <class Table>
bool inTable(const tb::Component& self, const Table& table, long long index, std::string_view field,
             std::string_view suffix = {}) {
    if (index >= 0 && static_cast<unsigned long long>(index) < table.size()) return true;
    self.log().info(self.typeName() + ": no item " + std::to_string(index) + " in " + std::string(field) +
                    std::string(suffix) + " (" + std::to_string(table.size()) + " items); skipped");
    return false;
}

}  // namespace game
