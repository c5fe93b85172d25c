/*
 * Checks key bindings against an in-memory store: one set binds and saves, a second loads the same
 * store and must agree, and stored values that can't be used must leave the defaults standing.
 */
#include <gtest/gtest.h>

#include "platform/input/controls.h"
#include "platform/store/memory_preference_store.h"

namespace tb::input {
namespace {

TEST(ControlBindings, RemembersThePlayersKeysInTheStore) {
    MemoryPreferenceStore store;
    ControlBindings b;
    b.bind(Control::Horn, Key::Space, store);  // Space was the brake's
    EXPECT_EQ(store.getString("platform.input.Horn"), "Space");
    EXPECT_EQ(b.primary(Control::Horn), Key::Space);
    EXPECT_FALSE(b.primary(Control::Brake).has_value());

    // A fresh object starts from the defaults, so the results below can come only from load()
    // reading what bind() stored.
    ControlBindings later;
    later.load(store);
    EXPECT_EQ(later.primary(Control::Horn), Key::Space);
    EXPECT_FALSE(later.primary(Control::Brake).has_value()) << "a key given away stays given away";
    EXPECT_EQ(later.primary(Control::Throttle), Key::W);
    // isBound() also covers keys that primary() doesn't report: Brake has no primary key here, yet
    // Down still works.
    EXPECT_TRUE(later.isBound(Control::Brake, Key::Down)) << "the arrows still brake";
}

TEST(ControlBindings, AKeyNameTheEngineDoesNotKnowKeepsTheDefault) {
    MemoryPreferenceStore store;
    store.setString("platform.input.Camera", "NoSuchKey");
    store.setInt("platform.input.Reverse", 5);  // wrong type reads as absent
    ControlBindings b;
    b.load(store);
    EXPECT_EQ(b.primary(Control::Camera), ControlBindings::defaultKey(Control::Camera));
    EXPECT_EQ(b.primary(Control::Reverse), Key::R);
}

}  // namespace
}  // namespace tb::input
