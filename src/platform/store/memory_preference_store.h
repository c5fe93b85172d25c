#pragma once
// The store's values, held in memory. On its own it is the store the tests use; the SQLite
// store derives from it and writes the changes it tracks to disk.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/preference_store.h"

namespace tb {

class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    // Nothing to write to: only forgets which keys changed.
    void flush() override { markSaved(); }
    void deleteAll() override;
    std::vector<Entry> entries() const override;

    size_t size() const { return values_.size(); }
    // The type a key holds, or nothing when it is absent.
    std::optional<Kind> kindOf(std::string_view key) const;

protected:
    using Value = std::variant<int, float, std::string>;

    bool hasUnsaved() const { return cleared_ || !changed_.empty(); }
    // deleteAll ran since the last save: the saved copy must be emptied before the changes go in.
    bool clearedSinceSave() const { return cleared_; }
    template <class F>
    void forEachUnsaved(F&& f) const {
        for (const Item* item : changed_) f(std::string_view(item->first), item->second.value);
    }
    template <class F>
    void forEachValue(F&& f) const {
        for (const auto& [key, slot] : values_) f(std::string_view(key), slot.value);
    }
    void markSaved();
    // A value that is already saved, so not a change.
    void loadSaved(std::string key, Value value);
    // Drops every value without recording a change (a half-read damaged file).
    void discardAll();
    // A write, as setInt, setFloat or setString make it.
    void set(std::string_view key, Value value);

private:
    // Deliberately not noexcept: libstdc++ then keeps each key's hash in its node, so a miss
    // (every read of an absent key) walks its bucket without hashing the keys it passes.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Slot {
        Value value;
        bool changed = false;
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using Item = Map::value_type;

    const Value* find(std::string_view key) const;

    Map values_;
    // Map nodes never move, so the changed keys are kept as pointers instead of copies.
    std::vector<Item*> changed_;
    bool cleared_ = false;
};

}  // namespace tb
