#pragma once
// One row of the save's `prefs` table as SQLite holds it, and the value the store makes of it.
// The same rules serve a normal load and the rows read back from a damaged file.
#include <cstddef>
#include <string>
#include <variant>

namespace tb::store {

// No key or text the game writes comes near this (names, plates and garage names are a few
// dozen characters); it keeps a broken or hostile file from filling the memory at start.
inline constexpr size_t kMaxStoredBytes = 256 * 1024;

// Kinds as stored in the `kind` column. Never renumber: they are on players' disks.
enum StoredKind { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

using StoredValue = std::variant<int, float, std::string>;

// A column value with SQLite's own type. Texts and blobs beyond the bound keep only their size.
struct Cell {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    long long integer = 0;
    double real = 0;
    std::string bytes;
    size_t size = 0;
};

struct Row {
    Cell key, kind, value;
};

struct Loaded {
    std::string key;
    StoredValue value;
};

// The key and value of a row, or why the store will not load it (a text for the log).
std::variant<Loaded, std::string> interpret(Row&& row);

// A key as it can stand in a log line: quoted, control characters shown as '?', cut when long.
std::string printable(std::string_view key);

}  // namespace tb::store
