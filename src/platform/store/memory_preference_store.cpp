/*
 * Holds preferences in memory as typed values and tracks what has changed since the last
 * markSaved. Reads go through find; the setters go through set, which lists a new or altered entry
 * in changed_. deleteAll drops everything and raises cleared_, and markSaved resets both records.
 * loadSaved and discardAll alter the contents without recording a change.
 */
#include "platform/store/memory_preference_store.h"

#include <algorithm>

namespace tb {

// kindOf casts the variant's index straight to Kind, so renumbering the enum must stop the build.
static_assert(static_cast<int>(PreferenceStore::Kind::Int) == 0 &&
              static_cast<int>(PreferenceStore::Kind::Float) == 1 &&
              static_cast<int>(PreferenceStore::Kind::String) == 2);

const MemoryPreferenceStore::Value* MemoryPreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

int MemoryPreferenceStore::getInt(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float MemoryPreferenceStore::getFloat(std::string_view key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string MemoryPreferenceStore::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

std::optional<PreferenceStore::Kind> MemoryPreferenceStore::kindOf(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    return static_cast<Kind>(v->index());  // the variant's order is Kind's order
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void MemoryPreferenceStore::setInt(std::string_view key, int value) { set(key, value); }
void MemoryPreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

// Variants compare by type as well as value, so replacing int 3 with float 3.0 counts as a change.
void MemoryPreferenceStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{std::move(value)}).first;
    } else {
        // Components rewrite the same value often (every frame, some of them); an unchanged
        // value is not worth a disk write. NaN never compares equal, so it is always written.
        if (it->second.value == value) return;
        it->second.value = std::move(value);
    }
    // The flag keeps an entry from being listed twice: setting a key to 1, then 2, before
    // markSaved leaves one pointer, which leads to the 2.
    if (!it->second.changed) {
        it->second.changed = true;
        changed_.push_back(&*it);
    }
}

void MemoryPreferenceStore::deleteAll() {
    values_.clear();
    // These pointers lead into values_, so they must go when its elements do.
    changed_.clear();
    cleared_ = true;
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        Entry e;
        e.key = key;
        e.kind = Kind::Int;
        if (const int* i = std::get_if<int>(&slot.value)) {
            e.intValue = *i;
        } else if (const float* f = std::get_if<float>(&slot.value)) {
            e.kind = Kind::Float;
            e.floatValue = *f;
        } else {
            e.kind = Kind::String;
            e.stringValue = std::get<std::string>(slot.value);
        }
        out.push_back(std::move(e));
    }
    // Sorting by key makes the result independent of the container's own order.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

void MemoryPreferenceStore::markSaved() {
    for (Item* item : changed_) item->second.changed = false;
    changed_.clear();
    cleared_ = false;
}

void MemoryPreferenceStore::loadSaved(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), Slot{std::move(value)});
}

// Unlike deleteAll, this leaves cleared_ as it was.
void MemoryPreferenceStore::discardAll() {
    values_.clear();
    changed_.clear();
}

}  // namespace tb
