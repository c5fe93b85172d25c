#pragma once
// "AttachTrailer" with its vehicle controller, for the level's coupling volumes.
namespace tb {
class Component;
class GameObject;
class VehicleController;
}  // namespace tb

namespace game {

// The vehicle controller on the object of `collider` or one of its parents, or null.
tb::VehicleController* vehicleOf(tb::Component& collider);

// Delivers "AttachTrailer" with `vehicle` to the components of `root`: each trailer there
// couples itself to that truck. A root without a trailer ignores it.
//
// The engine's messages carry no argument, and the trailer's argument-less AttachTrailer
// guesses the truck nearest to its hitch; the level knows the truck, so it hands it over.
void sendAttachTrailer(tb::GameObject& root, tb::VehicleController& vehicle);

}  // namespace game
