#include "level/dikiz.h"

#include "platform/core/engine.h"

namespace game {

void dikiz::start() { startSequence(lookUp()); }

void dikiz::guncelle() { startSequence(lookUp()); }

tb::Sequence dikiz::lookUp() {
    co_await tb::WaitSeconds(4.0);
    // A mirror already known (even one hidden by kapat) is kept.
    if (!respawns) respawns = engine().findWithTag("dikiz");
}

void dikiz::kapat() { respawns->setActive(false); }

void dikiz::ac() { respawns->setActive(true); }

}  // namespace game
