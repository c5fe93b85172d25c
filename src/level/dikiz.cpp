/*
 * Finds the object tagged "dikiz" four seconds after start, then hides or shows it through kapat
 * and ac, which need that lookup done first.
 */
#include "level/dikiz.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void dikiz::start() { startSequence(lookUp()); }

// Repeats the delayed lookup, for when the earlier one found no object.
void dikiz::guncelle() { startSequence(lookUp()); }

tb::Sequence dikiz::lookUp() {
    co_await tb::WaitSeconds(4.0);
    // A mirror already known (even one hidden by kapat) is kept.
    if (!respawns) respawns = engine().findWithTag("dikiz");
}

void dikiz::kapat() { respawns->setActive(false); }

void dikiz::ac() { respawns->setActive(true); }

void registerDikiz(tb::Registry& r) {
    r.add<dikiz>()
        .field("respawns", &dikiz::respawns)
        .op("guncelle", &dikiz::guncelle)
        .op("kapat", &dikiz::kapat)
        .op("ac", &dikiz::ac);
}

}  // namespace game
