/*
 * Turns one raw row of the table into a typed key and value, or into a sentence saying why the row
 * is refused. interpret checks the key first, since the later refusals begin with that key made
 * printable, then the kind, and lets the kind decide which column types the value may have.
 * Strings are moved out of the row only in the returns that succeed.
 */
#include "platform/store/stored_row.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tb::store {

namespace {

// The phrases carry their article so that they fit after "that is" and "holding" in the refusals.
const char* typeName(Cell::Type type) {
    switch (type) {
        case Cell::Type::Null:
            return "nothing";
        case Cell::Type::Integer:
            return "an integer";
        case Cell::Type::Real:
            return "a real number";
        case Cell::Type::Text:
            return "a text";
        case Cell::Type::Blob:
            return "a blob";
    }
    return "?";
}

std::string tooLong(size_t size) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(kMaxStoredBytes) + " kept";
}

}  // namespace

std::string printable(std::string_view key) {
    constexpr size_t kShown = 40;
    std::string out = "\"";
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would turn into '?'.
    for (char c : key.substr(0, kShown)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    out += key.size() > kShown ? "...\"" : "\"";
    return out;
}

std::variant<Loaded, std::string> interpret(Row&& row) {
    if (row.key.type == Cell::Type::Null) return std::string("a value without a key");
    if (row.key.type != Cell::Type::Text) return std::string("a key that is ") + typeName(row.key.type);
    // Tests size, not bytes, because an oversized text arrives with only its size filled in.
    if (row.key.size > kMaxStoredBytes) return "a key of " + tooLong(row.key.size);
    const std::string name = printable(row.key.bytes);
    auto refuse = [&](const std::string& why) { return name + ": " + why; };

    // The type needs its own test: an unset integer is 0, which equals kStoredInt, so a NULL kind
    // would otherwise pass as an integer.
    if (row.kind.type != Cell::Type::Integer || row.kind.integer < kStoredInt ||
        row.kind.integer > kStoredString) {
        return refuse("a kind the game does not know");
    }
    const Cell& v = row.value;
    switch (row.kind.integer) {
        case kStoredInt:
            if (v.type != Cell::Type::Integer) return refuse(std::string("an integer key holding ") + typeName(v.type));
            if (v.integer < INT_MIN || v.integer > INT_MAX)
                return refuse(std::to_string(v.integer) + " does not fit a 32-bit integer");
            return Loaded{std::move(row.key.bytes), static_cast<int>(v.integer)};
        case kStoredFloat:
            // SQLite keeps NaN as NULL; an integer is what a hand edit of a float leaves.
            if (v.type == Cell::Type::Null)
                return Loaded{std::move(row.key.bytes), std::numeric_limits<float>::quiet_NaN()};
            // Each long long is within float's range, so no bound is needed, but large ones round:
            // 16777217 becomes 16777216.
            if (v.type == Cell::Type::Integer)
                return Loaded{std::move(row.key.bytes), static_cast<float>(v.integer)};
            if (v.type != Cell::Type::Real) return refuse(std::string("a float key holding ") + typeName(v.type));
            // Converting a finite double beyond the float range is undefined; infinities are fine.
            if (std::isfinite(v.real) && std::fabs(v.real) > FLT_MAX) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", v.real);
                return refuse(std::string(text) + " does not fit a 32-bit float");
            }
            return Loaded{std::move(row.key.bytes), static_cast<float>(v.real)};
        // Only kStoredString gets here, as the range check above turned other kinds away.
        default:
            if (v.type != Cell::Type::Text) return refuse(std::string("a text key holding ") + typeName(v.type));
            if (v.size > kMaxStoredBytes) return refuse("a text of " + tooLong(v.size));
            return Loaded{std::move(row.key.bytes), std::move(row.value.bytes)};
    }
}

}  // namespace tb::store
