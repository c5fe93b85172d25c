/*
 * Puts a copy of the player's current truck on the podium once, at start, then stops its physics
 * and driving. An index outside the list leaves the podium empty, while a listed entry without a
 * template is an error.
 */
#include "career/ShowcaseTruck.h"

#include "driving/VehicleAudio2017.h"
#include "driving/VehicleController2017.h"
#include "game/common/table_guard.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {

namespace {
constexpr const char* kOwner = "ShowcaseTruck";
}  // namespace

void ShowcaseTruck::start() {
    int id = currentTruckIndex(prefs(), log(), vehicles.size(), kOwner);
    auto* truck = entryOrSkip(log(), vehicles, id, kOwner, "vehicles");
    if (!truck) return;
    if (!*truck) throw tb::ScriptError("vehicles[" + std::to_string(id) + "] names no truck template");
    tb::GameObject& shown = engine().instantiate(**truck, &gameObject());
    // The copy is a child of this object, so a zero local offset puts it at the podium's origin
    // and it moves with the podium.
    shown.transform().setLocalPosition({});
    shown.transform().setLocalRotation({});
    // Its parts and paint are fitted by its own components as in a level; its driving is not.
    if (auto* body = shown.getComponent<tb::Rigidbody>()) body->isKinematic = true;
    // Each component is looked up and tested separately, since a truck need not carry all of them.
    if (auto* c = shown.getComponent<VehicleController2017>()) c->setEnabled(false);
    if (auto* c = shown.getComponent<VehicleAudio2017>()) c->setEnabled(false);
    if (auto* c = shown.getComponent<tb::VehicleController>()) c->setEnabled(false);
}

void registerShowcaseTruck(tb::Registry& r) { r.add<ShowcaseTruck>().field("vehicles", &ShowcaseTruck::vehicles); }

}  // namespace game
