/*
 * Finds one named object inside JSON text by byte offsets and rebuilds the text around a
 * replacement. A small scanner walks the text without building values; helpers list where an
 * object's values and a list's elements begin, and the search seeks from one such offset to the
 * next on its way down the path. The replacement is then written at the column where the old
 * object stood and joined between the untouched text before and after it. Faults the scanner meets
 * are thrown with the byte it had reached.
 */
#include "tools/levelgen/json_splice.h"

#include <stdexcept>
#include <vector>

namespace tb::levelgen {

namespace {

// Walks the text of a JSON value without building it, to learn where values begin and end.
class Scanner {
public:
    // Keeps a reference, so the text must outlive the scanner.
    explicit Scanner(const std::string& text) : s_(text) {}

    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    size_t pos() const { return i_; }
    void seek(size_t at) { i_ = at; }
    // Moves past blanks first and throws at the end of the text, so a caller may read the
    // character at the position afterwards.
    char peek() {
        skipSpace();
        if (i_ >= s_.size()) fail("unexpected end");
        return s_[i_];
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++i_;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            // Steps over the backslash and takes the next character as it is, so an escaped quote
            // does not end the string.
            if (s_[i_] == '\\') ++i_;
            if (i_ < s_.size()) out += s_[i_++];
        }
        expect('"');
        return out;
    }
    // Skips one value; returns its span.
    void value() {
        char c = peek();
        if (c == '"') {
            string();
        } else if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            ++i_;
            if (peek() == close) {
                ++i_;
                return;
            }
            for (;;) {
                if (c == '{') {
                    string();
                    expect(':');
                }
                value();
                if (peek() == ',') {
                    ++i_;
                    continue;
                }
                expect(close);
                return;
            }
        } else {
            // A number, true, false or null is not checked, just passed over up to the next
            // delimiter.
            while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != ' ' &&
                   s_[i_] != '\n')
                ++i_;
        }
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("at byte " + std::to_string(i_) + ": " + why);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

// Positions of the values of an object's keys, in the object starting at the scanner.
struct Entry {
    std::string key;
    size_t at;
};
std::vector<Entry> keysOf(Scanner& sc) {
    std::vector<Entry> out;
    sc.expect('{');
    // An empty object returns with the scanner still on its "}", a filled one with it past the
    // brace; findObject seeks before it scans again.
    if (sc.peek() == '}') return out;
    for (;;) {
        std::string key = sc.string();
        sc.expect(':');
        sc.skipSpace();
        out.push_back({key, sc.pos()});
        sc.value();
        if (sc.peek() == ',') {
            sc.expect(',');
            continue;
        }
        sc.expect('}');
        return out;
    }
}

// The objects of the list at the scanner: their starts.
std::vector<size_t> elementsOf(Scanner& sc) {
    std::vector<size_t> out;
    sc.expect('[');
    if (sc.peek() == ']') return out;
    for (;;) {
        sc.skipSpace();
        out.push_back(sc.pos());
        sc.value();
        if (sc.peek() == ',') {
            sc.expect(',');
            continue;
        }
        sc.expect(']');
        return out;
    }
}

bool isSimple(const Json& v) { return !v.is_object() && !v.is_array(); }

}  // namespace

Span findObject(const std::string& text, std::string_view path) {
    Scanner sc(text);
    // For "/Canvas/LevelSelect", "Canvas" is sought in the root's "objects", then "LevelSelect" in
    // the "children" of what was found, so the key changes after the first name. An empty path
    // gives the root.
    std::string listKey = "objects";
    size_t objectAt = 0;
    sc.seek(0);
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        sc.seek(objectAt);
        size_t listAt = std::string::npos;
        for (const Entry& e : keysOf(sc))
            if (e.key == listKey) listAt = e.at;
        if (listAt == std::string::npos)
            throw std::runtime_error("no object " + std::string(path) + ": nothing holds \"" + name + "\"");
        sc.seek(listAt);
        bool found = false;
        for (size_t at : elementsOf(sc)) {
            Scanner item(text);
            item.seek(at);
            if (item.peek() != '{') continue;
            for (const Entry& e : keysOf(item)) {
                if (e.key != "name") continue;
                Scanner n(text);
                n.seek(e.at);
                if (n.peek() == '"' && n.string() == name) {
                    objectAt = at;
                    found = true;
                }
            }
            if (found) break;
        }
        if (!found) throw std::runtime_error("no object " + std::string(path) + ": no \"" + name + "\" there");
        listKey = "children";
    }
    Span span;
    span.begin = objectAt;
    sc.seek(objectAt);
    sc.value();
    span.end = sc.pos();
    // A brace after a line break and four spaces gets column 4; on the first line the offset
    // itself is the column.
    size_t lineStart = text.rfind('\n', objectAt);
    span.column = lineStart == std::string::npos ? objectAt : objectAt - lineStart - 1;
    return span;
}

std::string format(const Json& value, size_t indent, size_t width) {
    std::string flat = value.dump(-1, ' ', false);
    // nlohmann's compact form has no spaces; the files put one after ',' and ':'.
    std::string spaced;
    spaced.reserve(flat.size() * 5 / 4);
    bool inString = false;
    for (size_t i = 0; i < flat.size(); ++i) {
        char c = flat[i];
        spaced += c;
        // A comma or colon inside a string must not gain a space, so quotes switch the flag and
        // escaped ones are passed over.
        if (c == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
        if (!inString && (c == ',' || c == ':')) spaced += ' ';
    }
    // With indent 4 and width 110, a value of up to 106 characters stays on one line; a simple
    // value is not split at any length.
    if (isSimple(value) || indent + spaced.size() <= width) return spaced;
    std::string pad(indent + 2, ' ');
    std::string out;
    if (value.is_object()) {
        out = "{\n";
        size_t n = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += pad + Json(it.key()).dump() + ": " + format(it.value(), indent + 2, width);
            out += ++n < value.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "}";
    } else {
        out = "[\n";
        size_t n = 0;
        for (const Json& v : value) {
            out += pad + format(v, indent + 2, width);
            out += ++n < value.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
    }
    return out;
}

std::string replaceObject(const std::string& text, std::string_view path, const Json& object) {
    Span span = findObject(text, path);
    // The first line needs no padding, as the text before the span already holds it; the column
    // indents the lines that follow.
    return text.substr(0, span.begin) + format(object, span.column) + text.substr(span.end);
}

}  // namespace tb::levelgen
