/*
 * Keeps preferences in memory, one entry per key, each holding a value and the kind it was written
 * as. The setters go through put(), which replaces the entry whole, and the getters through
 * held(), which accepts an entry only if its kind matches. Nothing outlives the object, and
 * flush() changes no value.
 */
#pragma once
// The least PreferenceStore an Engine needs, so that the core's tests do not depend on the
// SQLite store: values live in a map and flush() only counts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/preference_store.h"

namespace tb::test {

// The test owns the store and can read `flushes` directly to see how often a save was asked for.
class MemoryStore : public PreferenceStore {
public:
    // A missing key and a key of another kind both give 0, so a caller who must tell them apart
    // needs hasKey() as well.
    int getInt(std::string_view key) const override {
        const Entry* e = held(key, Kind::Int);
        return e ? e->intValue : 0;
    }
    float getFloat(std::string_view key) const override {
        const Entry* e = held(key, Kind::Float);
        return e ? e->floatValue : 0.0f;
    }
    std::string getString(std::string_view key) const override {
        const Entry* e = held(key, Kind::String);
        return e ? e->stringValue : std::string();
    }
    void setInt(std::string_view key, int value) override { put(key, Kind::Int).intValue = value; }
    void setFloat(std::string_view key, float value) override { put(key, Kind::Float).floatValue = value; }
    void setString(std::string_view key, std::string_view value) override {
        put(key, Kind::String).stringValue = std::string(value);
    }
    // Ignores the kind: true even where the getter of another kind falls back to its default.
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void flush() override { ++flushes; }
    void deleteAll() override { values_.clear(); }
    // Copies, in key order, since the map is sorted.
    std::vector<Entry> entries() const override {
        std::vector<Entry> out;
        for (const auto& [key, entry] : values_) out.push_back(entry);
        return out;
    }

    int flushes = 0;

private:
    const Entry* held(std::string_view key, Kind kind) const {
        auto it = values_.find(key);
        return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
    }
    // After setInt("k", 5) and setString("k", "x"), getInt("k") gives 0: no value of the earlier
    // kind is left.
    Entry& put(std::string_view key, Kind kind) {
        Entry& e = values_[std::string(key)];
        e = Entry{std::string(key), kind, 0, 0.0f, {}};
        return e;
    }
    // std::less<> lets find() take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace tb::test
