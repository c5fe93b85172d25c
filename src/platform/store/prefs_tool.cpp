/*
 * Runs one command on the saved preferences: the words are split from the options, checked in
 * full, and only then is the store opened. Each usage error returns 2 before that point, so a
 * mistyped command never touches the save. `list` and `get` print from the store and return
 * without saving. `set` and `reset` change the values in memory and share the save at the end,
 * whose result becomes the exit code. Results go to `out`; problems and the store's log lines go
 * to `err`.
 */
#include "platform/store/prefs_tool.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_preference_store.h"

namespace tb {

namespace {

constexpr std::string_view kUsage =
    "usage: truckbay prefs [--data-dir DIR] list\n"
    "       truckbay prefs [--data-dir DIR] get KEY\n"
    "       truckbay prefs [--data-dir DIR] set KEY int|float|string VALUE\n"
    "       truckbay prefs [--data-dir DIR] reset\n";

// Returns the exit code so that runPrefsTool can return the call itself. parse and parseValue
// ignore it and hand back an empty optional, which runPrefsTool turns into the same 2.
int usageError(std::ostream& err, std::string_view problem) {
    err << "truckbay prefs: " << problem << "\n" << kUsage;
    return 2;
}

std::string_view kindName(PreferenceStore::Kind kind) {
    switch (kind) {
        case PreferenceStore::Kind::Int:
            return "int";
        case PreferenceStore::Kind::Float:
            return "float";
        case PreferenceStore::Kind::String:
            return "string";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// Shortest text that reads back as the same float.
std::string floatText(float value) {
    char text[64];
    // to_chars writes no terminating zero, so `end` bounds the text. Without a precision it gives
    // the shortest form: 0.1f becomes "0.1", where std::to_string would give "0.100000".
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
}

std::string valueText(const PreferenceStore::Entry& e) {
    switch (e.kind) {
        case PreferenceStore::Kind::Int:
            return std::to_string(e.intValue);
        case PreferenceStore::Kind::Float:
            return floatText(e.floatValue);
        case PreferenceStore::Kind::String:
            return e.stringValue;
    }
    return {};
}

// `list` prints one key per line, so a tab or line break inside a key or a text is escaped.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The backslash is escaped too, so that a real tab (\t) and a backslash followed by
            // the letter t (\\t) stay distinct in the output.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The whole text must be the number: "12x" stops at the x and is refused. from_chars skips no
// blanks and takes no leading plus, so " 12" and "+12" fail too, as does a value out of range for
// T.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

struct Command {
    std::string dataDir;
    std::vector<std::string> words;
};

// --data-dir may stand anywhere among the words.
std::optional<Command> parse(const std::vector<std::string>& args, std::ostream& err) {
    Command command;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--data-dir") {
            command.words.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            // Steps over the directory so that it does not end up among the words. When the option
            // is repeated, the last one counts.
            command.dataDir = args[++i];
        } else {
            usageError(err, "--data-dir needs a directory");
            return std::nullopt;
        }
    }
    // An empty directory given on the command line also falls back to the default.
    if (command.dataDir.empty()) command.dataDir = defaultDataDir();
    return command;
}

// A store that is not persistent is reported like a failed save, without trying save().
int saveOrSay(SqlitePreferenceStore& store, std::ostream& err) {
    if (store.persistent() && store.save()) return 0;
    err << "truckbay prefs: cannot save to " << store.path() << "\n";
    return 1;
}

using NewValue = std::variant<int, float, std::string>;

// Checked before the store is opened, so that a typo changes nothing on disk.
std::optional<NewValue> parseValue(const std::string& type, const std::string& text, std::ostream& err) {
    if (type == "int") {
        if (auto value = parseNumber<int>(text)) return *value;
        usageError(err, "not a 32-bit integer: " + text);
    } else if (type == "float") {
        if (auto value = parseNumber<float>(text)) return *value;
        usageError(err, "not a 32-bit float: " + text);
    } else if (type == "string") {
        // Any text is accepted unchanged, the empty one included.
        return text;
    } else {
        usageError(err, "the type is int, float or string, not " + type);
    }
    return std::nullopt;
}

}  // namespace

int runPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto command = parse(args, err);
    if (!command) return 2;
    const std::vector<std::string>& w = command->words;
    if (w.empty()) return usageError(err, "which command?");
    const std::string& verb = w[0];
    if (verb == "help" || verb == "--help" || verb == "-h") {
        out << kUsage;
        return 0;
    }
    // The counts include the verb itself: `set KEY int 5` is 4 words. 0 marks an unknown verb.
    const size_t expected = verb == "list" || verb == "reset" ? 1 : verb == "get" ? 2 : verb == "set" ? 4 : 0;
    if (expected == 0) return usageError(err, "unknown command " + verb);
    if (w.size() != expected) {
        // "prefs list --help" asks for help; a value that happens to read "-h" is still a value.
        if (std::find_if(w.begin() + 1, w.end(), [](const std::string& word) { return word == "--help" || word == "-h"; }) != w.end()) {
            out << kUsage;
            return 0;
        }
        return usageError(err, "wrong number of arguments for " + verb);
    }
    std::optional<NewValue> newValue;
    // Filled for `set` alone. The code at the end may dereference it because `reset` is tested
    // first there.
    if (verb == "set" && !(newValue = parseValue(w[2], w[3], err))) return 2;

    Log log;
    // Connected before the store is built, so that messages from opening it are shown as well.
    log.sink = [&err](const LogLine& line) { err << line.text << "\n"; };
    SqlitePreferenceStore store(prefsPath(command->dataDir), log);

    if (verb == "list") {
        for (const auto& e : store.entries()) {
            out << escaped(e.key) << '\t' << kindName(e.kind) << '\t' << escaped(valueText(e)) << '\n';
        }
        return 0;
    }
    if (verb == "get") {
        // Asking for the kind first tells an absent key from a stored 0 or empty text, and picks
        // the getter that matches.
        auto kind = store.kindOf(w[1]);
        if (!kind) {
            err << "truckbay prefs: no key " << w[1] << "\n";
            return 1;
        }
        switch (*kind) {
            case PreferenceStore::Kind::Int:
                out << store.getInt(w[1]) << '\n';
                break;
            case PreferenceStore::Kind::Float:
                out << floatText(store.getFloat(w[1])) << '\n';
                break;
            case PreferenceStore::Kind::String:
                // Printed raw, unlike in `list`: a line break in the value reaches the output as
                // it is.
                out << store.getString(w[1]) << '\n';
                break;
        }
        return 0;
    }
    if (verb == "reset") {
        store.deleteAll();
    } else if (const int* i = std::get_if<int>(&*newValue)) {
        store.setInt(w[1], *i);
    } else if (const float* f = std::get_if<float>(&*newValue)) {
        store.setFloat(w[1], *f);
    } else {
        store.setString(w[1], std::get<std::string>(*newValue));
    }
    return saveOrSay(store, err);
}

}  // namespace tb
