#pragma once
// A preference key that knows the type of its value, so that a key is always read and
// written with the one type it holds. Keys are short texts kept inline: building one per
// frame costs no allocation.
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/preference_store.h"

namespace state {

template <class T>
class Key {
public:
    // Room for the longest word of a key and two numbers of any int.
    static constexpr size_t kCapacity = 48;

    // A fixed key, spelled once in state/keys.h.
    consteval Key(const char* text) { add(std::string_view(text)); }

    // Plain concatenation of words and decimal numbers: join("Star", 4) is "Star4",
    // join(12, "Horn", 3) is "12Horn3". A text too long for a key gives an invalid key.
    template <class... Parts>
    static constexpr Key join(const Parts&... parts) {
        Key key;
        (key.add(parts), ...);
        return key;
    }

    static constexpr Key invalid() {
        Key key;
        key.valid_ = false;
        return key;
    }

    constexpr std::string_view text() const& { return {text_, size_}; }
    // A view into a key about to vanish would dangle.
    std::string_view text() const&& = delete;
    // Invalid keys (from an overlong text a scene supplied) read as absent and are never written.
    constexpr bool valid() const { return valid_; }
    friend constexpr bool operator==(const Key& a, const Key& b) {
        return a.text() == b.text() && a.valid_ == b.valid_;
    }

private:
    constexpr Key() = default;

    constexpr void add(std::string_view word) {
        if (!valid_) return;
        if (word.size() > kCapacity - size_) {
            valid_ = false;
            size_ = 0;
            return;
        }
        for (size_t i = 0; i < word.size(); ++i) text_[size_ + i] = word[i];
        size_ += word.size();
    }
    constexpr void add(int number) {
        char digits[12];
        size_t n = 0;
        // Through unsigned so that the lowest int does not overflow when negated.
        unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (number < 0) digits[n++] = '-';
        char text[12];
        for (size_t i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
        add(std::string_view(text, n));
    }

    char text_[kCapacity] = {};
    size_t size_ = 0;
    bool valid_ = true;
};

using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

inline int get(const tb::PreferenceStore& store, const IntKey& key) {
    return key.valid() ? store.getInt(key.text()) : 0;
}
inline float get(const tb::PreferenceStore& store, const FloatKey& key) {
    return key.valid() ? store.getFloat(key.text()) : 0.0f;
}
inline std::string get(const tb::PreferenceStore& store, const StringKey& key) {
    return key.valid() ? store.getString(key.text()) : std::string();
}

inline void set(tb::PreferenceStore& store, const IntKey& key, int value) {
    if (key.valid()) store.setInt(key.text(), value);
}
inline void set(tb::PreferenceStore& store, const FloatKey& key, float value) {
    if (key.valid()) store.setFloat(key.text(), value);
}
inline void set(tb::PreferenceStore& store, const StringKey& key, std::string_view value) {
    if (key.valid()) store.setString(key.text(), value);
}
// A float written under an int key (or the other way round) is a slip: say so at compile time
// instead of rounding silently.
template <class V>
void set(tb::PreferenceStore&, const IntKey&, V) = delete;
template <class V>
void set(tb::PreferenceStore&, const FloatKey&, V) = delete;

// Every stored count and balance is a 32-bit int on players' disks. A sum that does not fit
// stops at the nearest end instead of wrapping: a wrapped value (a rich player suddenly deep in
// debt) would be written back and kept.
constexpr int saturatingAdd(int value, long long delta) {
    long long sum = static_cast<long long>(value) + delta;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// The two flag conventions of the save.
inline constexpr int kFlagOn = 3;      // owned, done or on
inline constexpr int kFlagChosen = 1;  // chosen or done
constexpr bool isOn(int value) { return value == kFlagOn; }
constexpr bool isChosen(int value) { return value == kFlagChosen; }

}  // namespace state
