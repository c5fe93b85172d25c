#pragma once
// The durable key-value store the game keeps all its state in. Values are 32-bit ints,
// 32-bit floats or strings; the type is kept per key. A key read with another type than
// it holds, or not held at all, reads as the absent value (0, 0.0, "").
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class PreferenceStore {
public:
    enum class Kind { Int, Float, String };
    struct Entry {
        std::string key;
        Kind kind;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    virtual ~PreferenceStore() = default;

    virtual int getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Writes every changed key to durable storage, all or nothing. A store may finish making
    // it durable (the sync to the disk) just after it returns; a crash of the game loses nothing.
    virtual void flush() = 0;
    // flush(), and return only once everything is durable: on application pause and at exit,
    // when the process may be gone a moment later.
    virtual void flushAndSync() { flush(); }
    // Removes every key.
    virtual void deleteAll() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<Entry> entries() const = 0;
};

}  // namespace tb
