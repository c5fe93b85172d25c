#pragma once
// The JSON reader of every file the game reads: scenes, prefabs, materials, clips, settings and
// sim scripts. One pass over the text builds a compact document — one flat array of nodes in
// file order and one buffer of the strings — so that a scene of thousands of objects costs two
// allocations to hold rather than dozens per object, and freeing it costs as little.
//
// It reads strict JSON (RFC 8259, UTF-8, an optional byte-order mark): a value nested deeper
// than the given limit, a number beyond a double and any malformed text are refused with the
// byte where the reader stopped. Within an object a key given twice keeps its last value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class JsonDocument;

// A value inside a JsonDocument, or none (what `find` gives for a missing key). A handle of two
// words: copy it freely while its document lives.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    JsonValue() = default;
    explicit operator bool() const { return doc_ != nullptr; }

    Type type() const;
    bool isNull() const { return *this && type() == Type::Null; }
    bool isBoolean() const { return *this && type() == Type::Boolean; }
    // Integer: negative whole numbers; Unsigned: the others; Float: a fraction or an exponent.
    bool isNumber() const { return *this && type() >= Type::Integer && type() <= Type::Float; }
    bool isWholeNumber() const { return *this && (type() == Type::Integer || type() == Type::Unsigned); }
    bool isString() const { return *this && type() == Type::String; }
    bool isArray() const { return *this && type() == Type::Array; }
    bool isObject() const { return *this && type() == Type::Object; }
    // "null", "boolean", "number", "string", "array" or "object".
    const char* typeName() const;

    // Readers for the matching type; any other value (or none) reads as false, 0 or "". A number
    // of any kind reads as a double (and so as a float: `float(number())`).
    bool boolean() const;
    double number() const;
    int64_t integer() const;         // Type::Integer
    uint64_t unsignedValue() const;  // Type::Unsigned
    std::string_view string() const;

    // Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    // The member named `key` of an object, or none.
    JsonValue find(std::string_view key) const;
    bool contains(std::string_view key) const { return bool(find(key)); }

    class ElementIterator;
    class MemberIterator;
    template <class It>
    struct Range {
        It first, last;
        It begin() const { return first; }
        It end() const { return last; }
    };
    // An array's elements, in file order (nothing for anything else).
    Range<ElementIterator> elements() const;
    // An object's members, in file order (nothing for anything else).
    Range<MemberIterator> members() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    const JsonDocument* doc_ = nullptr;
    uint32_t index_ = 0;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// Why a text was refused, and where: the offending token's or value's first byte.
struct JsonReadError {
    enum class Kind { Malformed, NumberOverflow, TooDeep };
    Kind kind;
    size_t line, column;  // from 1
    std::string message;  // what was wrong, without the place
};

class JsonDocument {
public:
    // Reads `text` and keeps it (its strings are read in place), refusing a value with more
    // than `maxDepth` arrays and objects around it. Throws JsonReadError.
    JsonDocument(std::string text, int maxDepth);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonValue root() const { return JsonValue(this, 0); }

private:
    friend class JsonValue;
    friend class JsonReader;
    // One value. A container's members follow it, each object member as its key (a String
    // node) and then its value; `next` is the first node after the whole value, so that a walk
    // steps over a member without entering it.
    struct Node {
        JsonValue::Type type = JsonValue::Type::Null;
        bool shadowed = false;  // a key given again later in its object
        bool escaped = false;   // a string with escapes, kept unescaped in escaped_
        uint32_t next = 0;
        union {
            bool boolean;
            int64_t integer;
            uint64_t unsignedValue;
            double number;
            uint32_t count;  // array elements, object members (shadowed ones aside)
            struct {
                uint32_t start, length;  // in text_, or in escaped_
            } string;
        };
        Node() : integer(0) {}
    };
    std::string_view stringOf(const Node& n) const {
        return std::string_view((n.escaped ? escaped_ : text_).data() + n.string.start, n.string.length);
    }
    std::string text_;
    std::vector<Node> nodes_;
    std::string escaped_;
};

class JsonValue::ElementIterator {
public:
    JsonValue operator*() const { return JsonValue(doc_, index_); }
    ElementIterator& operator++();
    bool operator==(const ElementIterator& o) const { return index_ == o.index_; }

private:
    friend class JsonValue;
    ElementIterator(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    const JsonDocument* doc_;
    uint32_t index_;
};

class JsonValue::MemberIterator {
public:
    JsonMember operator*() const;
    MemberIterator& operator++();
    bool operator==(const MemberIterator& o) const { return index_ == o.index_; }

private:
    friend class JsonValue;
    MemberIterator(const JsonDocument* doc, uint32_t index, uint32_t end);
    void skipShadowed();
    const JsonDocument* doc_;
    uint32_t index_, end_;
};

inline JsonValue::Type JsonValue::type() const { return doc_ ? doc_->nodes_[index_].type : Type::Null; }
inline bool JsonValue::boolean() const { return isBoolean() && doc_->nodes_[index_].boolean; }
inline int64_t JsonValue::integer() const {
    return type() == Type::Integer ? doc_->nodes_[index_].integer : 0;
}
inline uint64_t JsonValue::unsignedValue() const {
    return type() == Type::Unsigned ? doc_->nodes_[index_].unsignedValue : 0;
}
inline std::string_view JsonValue::string() const {
    return isString() ? doc_->stringOf(doc_->nodes_[index_]) : std::string_view();
}

}  // namespace tb
