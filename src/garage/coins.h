#pragma once
// Arithmetic on the coin balance. The balance is a 32-bit int on players' disks; a sum that
// does not fit stops at the nearest end instead of wrapping, because a wrapped balance (a rich
// player suddenly deep in debt) would be written back and kept.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/preference_store.h"
#include "state/keys.h"

namespace game {

constexpr int addCoins(int balance, long long amount) {
    long long sum = static_cast<long long>(balance) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// The money key a scene names in a component's totalMoneyKey ("Coins" in every scene).
inline state::IntKey moneyKey(const std::string& text) { return state::IntKey::join(std::string_view(text)); }

inline int storedCoins(const tb::PreferenceStore& store, const std::string& key) {
    return state::get(store, moneyKey(key));
}
inline void storeCoins(tb::PreferenceStore& store, const std::string& key, int value) {
    state::set(store, moneyKey(key), value);
}

}  // namespace game
