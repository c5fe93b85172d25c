/*
 * Switches a component on and off, pairing onEnable with onDisable, and forwards its other
 * requests to the engine reached through its object. Except for setEnabled and the destructor,
 * these methods need bind to have run first.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace tb {

Component::~Component() {
    // A component never bound has no object, and so no engine to ask.
    if (object_) engine().sequences().stopAll(this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; componentActivated reads it when the object
    // becomes active.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
    Engine& e = engine();
    if (enabled) {
        if (!enableNotified) {
            // Set before the hook, so an onEnable that disables its own component still gets its
            // onDisable.
            enableNotified = true;
            e.guard(*this, "onEnable", [&] { onEnable(); });
        }
        // Ignored once started; a start that runStarts skipped while disabled is queued again
        // here.
        e.queueStart(*this);
    } else if (enableNotified) {
        enableNotified = false;
        e.guard(*this, "onDisable", [&] { onDisable(); });
    }
}

Log& Component::log() const { return engine().log(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }

SequenceHandle Component::startSequence(Sequence sequence) {
    // An inactive object's sequences would be stopped at once; an engine does not start them.
    if (!object_->activeInHierarchy() || destroyed_) {
        log().error(typeName_ + " on " + object_->path() + ": sequence not started, the object is inactive");
        return {};
    }
    return engine().sequences().start(std::move(sequence), this);
}

void Component::stopSequence(SequenceHandle handle) { engine().sequences().stop(handle); }
void Component::stopAllSequences() { engine().sequences().stopAll(this); }
bool Component::isSequenceRunning(SequenceHandle handle) const { return engine().sequences().isRunning(handle); }

}  // namespace tb
