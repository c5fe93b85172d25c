/*
 * Reads a JSON text in one pass into a flat list of nodes in text order and gives access to the
 * values in it. A container's node comes before its contents, an object member is a key node
 * directly followed by its value, and each node's next index points just past everything inside
 * it, so a walk can hop over whole subtrees. JsonDocument's constructor runs JsonReader over its
 * own text and fills its nodes and its buffer of unescaped strings. JsonValue and its iterators
 * then work from a document pointer and a node index. Malformed text, too much nesting or a number
 * too large for a double ends the read with a thrown JsonReadError.
 */
#include "platform/scenes/json_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace tb {

using Type = JsonValue::Type;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// How a byte is named in a message: itself when printable, else its value.
std::string shown(char c) {
    // The byte goes through unsigned char because a plain char may be negative, which would spoil
    // both the range test and the hex table index.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
    static const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

// Bytes that end a plain run inside a string: the quote, the backslash, control characters and
// the start of a multi-byte UTF-8 sequence.
constexpr auto kSpecial = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
    return table;
}();

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends one code point as one to four bytes of UTF-8: 0xE9, for example, becomes C3 A9. It does
// no checking itself; readEscape has already turned away lone surrogates, and a joined pair cannot
// exceed 0x10FFFF.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence (RFC 3629) starting at `s`, or 0.
size_t utf8Length(std::string_view s) {
    // Past the end this yields 0, which no continuation range accepts, so a sequence cut off by
    // the end of the text gives length 0 without separate bounds checks.
    auto at = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(i) >= lo && at(i) <= hi; };
    unsigned b = at(0);
    // C0 and C1 are left out because they could only start overlong forms of ASCII. The narrower
    // second-byte ranges below do the same job for E0 and F0, and the one for F4 stops at
    // U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;  // no surrogates
    if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// A number token that std::from_chars found out of a double's range: true when it is too large
// (rather than too close to zero). Its leading digit's power of ten plus the exponent tells.
bool tooLarge(std::string_view token) {
    // The token has already passed readNumber's grammar, so it has at least one digit, and a digit
    // follows any exponent mark; the indexing below relies on that. Two examples: 1e400 gives 0 +
    // 400, too large; 0.001e-400 gives -3 - 400, too small.
    size_t i = token[0] == '-' ? 1 : 0;
    long long magnitude = 0;
    bool found = false;
    size_t intStart = i;
    while (i < token.size() && isDigit(token[i])) ++i;
    for (size_t k = intStart; k < i; ++k)
        if (token[k] != '0') {
            // The power of ten of the first nonzero digit: in 123 it is 2.
            magnitude = (long long)(i - k) - 1;
            found = true;
            break;
        }
    if (i < token.size() && token[i] == '.') {
        size_t fracStart = ++i;
        while (i < token.size() && isDigit(token[i])) ++i;
        // Fraction digits matter only when the integer part was zero; the first nonzero one after
        // the point has power -1, the next -2.
        for (size_t k = fracStart; !found && k < i; ++k)
            if (token[k] != '0') {
                magnitude = -(long long)(k - fracStart) - 1;
                found = true;
            }
    }
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negative = token[i] == '-';
        if (token[i] == '-' || token[i] == '+') ++i;
        // The cap keeps a very long exponent from overflowing. It still outweighs any magnitude,
        // since the text, and so the digit count, stays below 2^32.
        for (; i < token.size(); ++i) exponent = std::min(exponent * 10 + (token[i] - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
    }
    // A sign test is enough: the token is known to be out of range, so its power of ten lies
    // hundreds away from zero on one side or the other.
    return magnitude + exponent > 0;
}

}  // namespace

// One pass over the text, without recursion: the open arrays and objects are a stack of nodes.
class JsonReader {
public:
    // The reader writes straight into the document's own vectors and views its text, so the
    // document must outlive it and its text must stay put meanwhile. A negative depth limit counts
    // as 0.
    JsonReader(JsonDocument& doc, int maxDepth)
        : doc_(doc),
          nodes_(doc.nodes_),
          escaped_(doc.escaped_),
          t_(doc.text_),
          maxDepth_(size_t(std::max(0, maxDepth))) {}

    void read() {
        // Nodes keep text offsets and node indices in 32 bits. Each node uses up at least one byte
        // of text and an escape never grows when decoded, so this one check bounds the node list
        // and the unescaped buffer too.
        if (t_.size() >= std::numeric_limits<uint32_t>::max()) fail(0, "text too long");
        // A few bytes of text per value at least; what is not touched costs nothing.
        nodes_.reserve(t_.size() / 6 + 4);
        // A leading UTF-8 byte order mark is skipped.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
        skipSpace();
        // The outer loop starts values, the inner one handles what follows a finished value. For
        // [1,[]] the outer array opens, 1 finishes, the comma goes back for another value, the
        // empty array finishes at once, and the last bracket closes the outer array and ends the
        // read.
        for (;;) {
            bool finished = beginValue();
            while (finished) {
                skipSpace();
                if (open_.empty()) {
                    if (p_ < t_.size())
                        fail(p_, "unexpected " + shown(t_[p_]) + " after the end of the value");
                    return;
                }
                const bool inArray = nodes_[open_.back()].type == Type::Array;
                const char close = inArray ? ']' : '}';
                if (p_ >= t_.size())
                    fail(p_, std::string("unexpected end of the text; expected ',' or '") + close + "'");
                if (t_[p_] == close) {
                    ++p_;
                    // finished stays true here: the closed container is itself a finished value of
                    // its parent, so the next round looks for the parent's comma or closing
                    // bracket.
                    closeContainer();
                } else if (t_[p_] == ',') {
                    ++p_;
                    // A comma must be followed by another value or key. Closing brackets are not
                    // accepted at that point, so a trailing comma is an error.
                    skipSpace();
                    if (!inArray) readKey();
                    finished = false;
                } else {
                    fail(p_, "unexpected " + shown(t_[p_]) + "; expected ',' or '" + close + "'");
                }
            }
        }
    }

private:
    [[noreturn]] void fail(size_t byte, std::string what,
                           JsonReadError::Kind kind = JsonReadError::Kind::Malformed) {
        // Line and column count from 1 and are worked out only on failure, by rescanning the text.
        // The column counts bytes, so a multi-byte character advances it by more than one.
        size_t line = 1, column = 1;
        for (size_t i = 0; i < byte && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonReadError{kind, line, column, std::move(what)};
    }

    void skipSpace() {
        while (p_ < t_.size()) {
            char c = t_[p_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++p_;
        }
    }

    // Appends a value's node and counts it if the enclosing container is an array; objects are
    // counted by key in readKey. The returned reference is good only until the next node is added,
    // as the vector may then reallocate.
    JsonDocument::Node& add(Type type) {
        if (!open_.empty() && nodes_[open_.back()].type == Type::Array) ++nodes_[open_.back()].count;
        JsonDocument::Node& n = nodes_.emplace_back();
        n.type = type;
        // One past itself, which is final for a scalar; closeContainer overwrites it for a
        // container.
        n.next = uint32_t(nodes_.size());
        return n;
    }

    // Reads a value that starts here. True when it is complete: a scalar or an empty container.
    bool beginValue() {
        // Tests the number of containers around this value. With a limit of 2, [[1]] passes and
        // [[[1]]] fails, while [[[]]] passes because the innermost array holds no value to test.
        if (open_.size() > maxDepth_) fail(p_, "nested too deep", JsonReadError::Kind::TooDeep);
        if (p_ >= t_.size()) fail(p_, "unexpected end of the text; expected a value");
        switch (t_[p_]) {
            case '{':
            case '[': {
                const bool object = t_[p_] == '{';
                add(object ? Type::Object : Type::Array);
                // Pushed after add, so that the container is counted in its parent and not in
                // itself.
                open_.push_back(uint32_t(nodes_.size() - 1));
                ++p_;
                skipSpace();
                if (p_ < t_.size() && t_[p_] == (object ? '}' : ']')) {
                    ++p_;
                    closeContainer();
                    return true;
                }
                if (object) readKey();
                return false;
            }
            case '"': {
                JsonDocument::Node& n = add(Type::String);
                readString(n);
                return true;
            }
            case 't':
                literal("true", Type::Boolean, true);
                return true;
            case 'f':
                literal("false", Type::Boolean, false);
                return true;
            case 'n':
                literal("null", Type::Null, false);
                return true;
            default:
                if (t_[p_] == '-' || isDigit(t_[p_])) {
                    readNumber();
                    return true;
                }
                fail(p_, "unexpected " + shown(t_[p_]) + "; expected a value");
        }
    }

    void literal(std::string_view word, Type type, bool value) {
        // Only the word's own length is compared; anything stuck to it, as in truex, is rejected
        // by read as an unexpected character.
        if (t_.substr(p_, word.size()) != word) fail(p_, "invalid literal; expected " + std::string(word));
        add(type).boolean = value;
        p_ += word.size();
    }

    // A member's key and its colon; the value follows.
    void readKey() {
        if (open_.size() > maxDepth_) fail(p_, "nested too deep", JsonReadError::Kind::TooDeep);
        if (p_ >= t_.size()) fail(p_, "unexpected end of the text; expected a key in quotes");
        if (t_[p_] != '"') fail(p_, "unexpected " + shown(t_[p_]) + "; expected a key in quotes");
        ++nodes_[open_.back()].count;
        // The key gets its own node right before the value's, and the lookups rely on the value
        // sitting at the key's index plus one.
        JsonDocument::Node& key = nodes_.emplace_back();
        key.type = Type::String;
        key.next = uint32_t(nodes_.size());
        readString(key);
        skipSpace();
        if (p_ >= t_.size() || t_[p_] != ':')
            fail(p_, p_ < t_.size() ? "unexpected " + shown(t_[p_]) + "; expected ':' after a key"
                                    : "unexpected end of the text; expected ':' after a key");
        ++p_;
        skipSpace();
    }

    void closeContainer() {
        uint32_t at = open_.back();
        open_.pop_back();
        // Everything added since the container opened belongs to it, so its end is the current
        // node count. In [1,[2]] the nodes are 0 to 3 and both arrays get 4. This has to precede
        // shadowRepeatedKeys, which uses it as its bound.
        nodes_[at].next = uint32_t(nodes_.size());
        if (nodes_[at].type == Type::Object && nodes_[at].count > 1) shadowRepeatedKeys(at);
    }

    // A key given again hides its earlier members, as when each member is assigned in turn.
    void shadowRepeatedKeys(uint32_t object) {
        keys_.clear();
        // Steps from key to key: the value is at k + 1, and its next index is the following key or
        // the object's end.
        for (uint32_t k = object + 1; k < nodes_[object].next; k = nodes_[k + 1].next) keys_.push_back(k);
        auto keyOf = [&](uint32_t k) { return doc_.stringOf(nodes_[k]); };
        uint32_t hidden = 0;
        // Few keys are compared pairwise, without sorting. The shadowed test keeps a key from
        // being hidden and counted twice: for a, a, a the second hides the first, the third hides
        // only the second, and the count drops from 3 to 1.
        if (keys_.size() <= 8) {
            for (size_t i = 1; i < keys_.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (!nodes_[keys_[j]].shadowed && keyOf(keys_[j]) == keyOf(keys_[i])) {
                        nodes_[keys_[j]].shadowed = true;
                        ++hidden;
                    }
        } else {
            // Stability matters: equal keys stay in text order, so hiding each one that equals its
            // right neighbour leaves just the last one given.
            std::stable_sort(keys_.begin(), keys_.end(),
                             [&](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); });
            for (size_t i = 0; i + 1 < keys_.size(); ++i)
                if (keyOf(keys_[i]) == keyOf(keys_[i + 1])) {
                    nodes_[keys_[i]].shadowed = true;
                    ++hidden;
                }
        }
        nodes_[object].count -= hidden;
    }

    // In place when the string has no escapes (most have none); else unescaped into escaped_.
    void readString(JsonDocument::Node& n) {
        const size_t start = p_++;
        // run marks the start of the plain bytes not yet copied to escaped_; it matters only once
        // an escape has been met.
        size_t run = p_;
        for (;;) {
            while (p_ < t_.size() && !kSpecial[static_cast<unsigned char>(t_[p_])]) ++p_;
            if (p_ >= t_.size()) fail(start, "a string without its closing quote");
            auto c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') break;
            if (c < 0x20)
                fail(p_, "a control character (" + shown(char(c)) + ") inside a string must be escaped");
            if (c >= 0x80) {
                size_t length = utf8Length(t_.substr(p_));
                if (!length) fail(p_, "ill-formed UTF-8 (" + shown(char(c)) + ") inside a string");
                // A checked sequence stays part of the current run and is copied with it, if at
                // all.
                p_ += length;
                continue;
            }
            // A backslash: from here on the string is kept unescaped.
            if (!n.escaped) {
                n.escaped = true;
                n.string.start = uint32_t(escaped_.size());
            }
            // Copies the plain bytes before the backslash, then the decoded escape follows. For
            // a\nb that is a, a newline, and later b from the final copy, giving length 3.
            escaped_.append(t_.data() + run, p_ - run);
            readEscape();
            run = p_;
        }
        if (n.escaped) {
            escaped_.append(t_.data() + run, p_ - run);
            n.string.length = uint32_t(escaped_.size() - n.string.start);
        } else {
            // Offsets into the text without the quotes: with the opening quote at 10 and the
            // closing one at 13, the string starts at 11 and has length 2.
            n.string.start = uint32_t(start + 1);
            n.string.length = uint32_t(p_ - start - 1);
        }
        ++p_;
    }

    void readEscape() {
        // Keeps the backslash's position, so that errors found further on in the escape still
        // point at its beginning.
        const size_t at = p_++;
        if (p_ >= t_.size()) fail(at, "a string without its closing quote");
        char e = t_[p_++];
        switch (e) {
            case '"':
                escaped_ += '"';
                return;
            case '\\':
                escaped_ += '\\';
                return;
            case '/':
                escaped_ += '/';
                return;
            case 'b':
                escaped_ += '\b';
                return;
            case 'f':
                escaped_ += '\f';
                return;
            case 'n':
                escaped_ += '\n';
                return;
            case 'r':
                escaped_ += '\r';
                return;
            case 't':
                escaped_ += '\t';
                return;
            case 'u':
                break;
            default:
                fail(at, "invalid escape \\" + std::string(1, e) + " inside a string");
        }
        uint32_t code = hex4(at);
        if (code >= 0xDC00 && code <= 0xDFFF) fail(at, "a \\u escape of a lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (t_.substr(p_, 2) != "\\u") fail(at, "a \\u escape of a high surrogate without its low half");
            p_ += 2;
            uint32_t low = hex4(at);
            if (low < 0xDC00 || low > 0xDFFF)
                fail(at, "a \\u escape of a high surrogate without its low half");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(escaped_, code);
    }

    uint32_t hex4(size_t escapeStart) {
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            int h = p_ < t_.size() ? hexValue(t_[p_]) : -1;
            if (h < 0) fail(escapeStart, "a \\u escape needs four hexadecimal digits");
            code = code * 16 + uint32_t(h);
            ++p_;
        }
        return code;
    }

    // Checks the JSON grammar by hand before converting, since from_chars alone would take forms
    // JSON forbids, such as leading zeros or inf. For 01 only the 0 is consumed, and read then
    // rejects the 1.
    void readNumber() {
        const size_t start = p_;
        if (t_[p_] == '-') ++p_;
        auto digits = [&] {
            if (p_ >= t_.size() || !isDigit(t_[p_])) fail(start, "invalid number; a digit is missing");
            while (p_ < t_.size() && isDigit(t_[p_])) ++p_;
        };
        if (p_ < t_.size() && t_[p_] == '0')
            ++p_;  // no leading zeros
        else
            digits();
        bool whole = true;
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            digits();
            whole = false;
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            digits();
            whole = false;
        }
        const char* first = t_.data() + start;
        const char* last = t_.data() + p_;
        size_t at = p_;
        p_ = start;  // the node starts at the token
        JsonDocument::Node& n = add(Type::Float);
        p_ = at;
        // A whole number beyond 64 bits is kept as a double, as the library that wrote it would.
        if (whole) {
            // Negative whole numbers are tried as signed and the others as unsigned, which gives
            // the latter the full range up to 18446744073709551615. If the conversion fails, the
            // node keeps type Float and is converted below.
            if (*first == '-') {
                if (std::from_chars(first, last, n.integer).ec == std::errc()) {
                    n.type = Type::Integer;
                    return;
                }
            } else if (std::from_chars(first, last, n.unsignedValue).ec == std::errc()) {
                n.type = Type::Unsigned;
                return;
            }
        }
        auto [end, ec] = std::from_chars(first, last, n.number);
        // from_chars reports too large and too small alike and leaves the number unset, so the two
        // are told apart here: 1e400 throws, 1e-400 becomes 0.
        if (ec == std::errc::result_out_of_range) {
            std::string_view token(first, size_t(last - first));
            if (tooLarge(token))
                fail(start, "number overflow parsing '" + std::string(token) + "'",
                     JsonReadError::Kind::NumberOverflow);
            n.number = *first == '-' ? -0.0 : 0.0;  // closer to zero than a double reaches
        } else if (ec != std::errc() || end != last) {
            fail(start, "invalid number");
        }
    }

    const JsonDocument& doc_;
    std::vector<JsonDocument::Node>& nodes_;
    std::string& escaped_;
    std::string_view t_;
    size_t maxDepth_;
    size_t p_ = 0;
    // Indices of the containers still open, innermost last; indices rather than pointers because
    // nodes_ may reallocate as it grows.
    std::vector<uint32_t> open_;
    // Scratch list for shadowRepeatedKeys, kept between objects to reuse its memory.
    std::vector<uint32_t> keys_;
};

// The text is moved into place before the reader takes its view of it. A read error leaves through
// this constructor, so a document that exists has been read to its end.
JsonDocument::JsonDocument(std::string text, int maxDepth) : text_(std::move(text)) {
    JsonReader(*this, maxDepth).read();
}

const char* JsonValue::typeName() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
        case Type::Unsigned:
        case Type::Float:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "?";
}

// Gives 0 for anything that is not a number. Whole numbers beyond 2^53 may be rounded by the
// conversion to double.
double JsonValue::number() const {
    if (!isNumber()) return 0;
    const JsonDocument::Node& n = doc_->nodes_[index_];
    switch (n.type) {
        case Type::Integer:
            return double(n.integer);
        case Type::Unsigned:
            return double(n.unsignedValue);
        default:
            return n.number;
    }
}

// For an object this leaves out members hidden by a later repeat of their key. Scalars, strings
// included, give 0.
size_t JsonValue::size() const {
    if (!doc_) return 0;
    const JsonDocument::Node& n = doc_->nodes_[index_];
    return n.type == Type::Array || n.type == Type::Object ? n.count : 0;
}

// Walks the members one by one, so the cost grows with the object's size. Hidden members are
// skipped, so a repeated key yields its last value.
JsonValue JsonValue::find(std::string_view key) const {
    if (!isObject()) return {};
    for (JsonMember m : members())
        if (m.key == key) return m.value;
    return {};
}

JsonValue::Range<JsonValue::ElementIterator> JsonValue::elements() const {
    if (!isArray()) return {{nullptr, 0}, {nullptr, 0}};
    // The first element follows the array's own node. An empty array's next index is that same
    // position, so both ends coincide.
    return {{doc_, index_ + 1}, {doc_, doc_->nodes_[index_].next}};
}

JsonValue::Range<JsonValue::MemberIterator> JsonValue::members() const {
    if (!isObject()) return {{nullptr, 0, 0}, {nullptr, 0, 0}};
    uint32_t end = doc_->nodes_[index_].next;
    // The first iterator also needs the end, because it may have to step over hidden members
    // before it has a member to show.
    return {{doc_, index_ + 1, end}, {doc_, end, end}};
}

JsonValue::ElementIterator& JsonValue::ElementIterator::operator++() {
    index_ = doc_->nodes_[index_].next;
    return *this;
}

JsonValue::MemberIterator::MemberIterator(const JsonDocument* doc, uint32_t index, uint32_t end)
    : doc_(doc), index_(index), end_(end) {
    // The first member may itself be hidden. For the empty range both indices are 0, so the null
    // document is not touched.
    skipShadowed();
}

void JsonValue::MemberIterator::skipShadowed() {
    while (index_ < end_ && doc_->nodes_[index_].shadowed) index_ = doc_->nodes_[index_ + 1].next;
}

JsonMember JsonValue::MemberIterator::operator*() const {
    return {JsonValue(doc_, index_).string(), JsonValue(doc_, index_ + 1)};
}

JsonValue::MemberIterator& JsonValue::MemberIterator::operator++() {
    // Hops over the value and all it contains to the next key, which may be a hidden one.
    index_ = doc_->nodes_[index_ + 1].next;
    skipShadowed();
    return *this;
}

}  // namespace tb
