#include "level/kargo.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {
tb::Rigidbody* bodyOf(tb::Component& collider) {
    if (auto* c = dynamic_cast<tb::Collider*>(&collider)) return c->attachedRigidbody();
    return collider.getComponentInParent<tb::Rigidbody>();
}
}  // namespace

void kargo::start() { level = engine().findObjectOfType<ParkingManager>(); }

void kargo::onTriggerEnter(tb::Component& other) {
    if (!other.compareTag("kaya")) return;
    if (sayi >= kargosayisi) return;
    ++sayi;
    // Taken before the collider goes off, while it still knows its body.
    tb::Rigidbody* body = bodyOf(other);
    other.setEnabled(false);
    if (body)
        body->setKinematic(true);
    else
        // Still counted: the delivery happened, and a level must not hang on a scene slip.
        log().error("cargo piece " + other.gameObject().path() + " has no rigid body to freeze");
    log().info(std::to_string(sayi));
    if (sayi >= kargosayisi) level->finishx();
}

void registerKargo(tb::Registry& r) {
    r.add<kargo>()
        .field("kargosayisi", &kargo::kargosayisi)
        .field("sayi", &kargo::sayi)
        .field("level", &kargo::level);
}

}  // namespace game
