#pragma once
// Read-add-write of one int key, as every statistic and balance update of the level is done.
#include "platform/core/preference_store.h"
#include "state/key.h"

namespace game {

inline int addToKey(tb::PreferenceStore& store, const state::IntKey& key, long long delta) {
    int value = state::saturatingAdd(state::get(store, key), delta);
    state::set(store, key, value);
    return value;
}

}  // namespace game
