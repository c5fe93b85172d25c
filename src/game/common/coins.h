#pragma once
// The coin balance under the key a scene names. Sums on it go through state::saturatingAdd.
#include <string>
#include <string_view>

#include "platform/core/preference_store.h"
#include "state/keys.h"

namespace game {

// The money key a scene names in a component's totalMoneyKey ("Coins" in every scene).
inline state::IntKey moneyKey(const std::string& text) { return state::IntKey::join(std::string_view(text)); }

inline int storedCoins(const tb::PreferenceStore& store, const std::string& key) {
    return state::get(store, moneyKey(key));
}
inline void storeCoins(tb::PreferenceStore& store, const std::string& key, int value) {
    state::set(store, moneyKey(key), value);
}

}  // namespace game
