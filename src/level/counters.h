#pragma once
// Read-add-write of one int key, as every statistic and balance update of the level is done.
// The sum stops at the ends of the 32-bit range instead of wrapping: a wrapped value would be
// written back to the player's save and kept.
#include <climits>

#include "platform/core/preference_store.h"
#include "state/key.h"

namespace game {

constexpr int saturatingAdd(int value, long long delta) {
    long long sum = static_cast<long long>(value) + delta;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

inline int addToKey(tb::PreferenceStore& store, const state::IntKey& key, long long delta) {
    int value = saturatingAdd(state::get(store, key), delta);
    state::set(store, key, value);
    return value;
}

}  // namespace game
