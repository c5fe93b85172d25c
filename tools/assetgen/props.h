#pragma once
// The makers of the level's props (props.cpp); each one's material slots are listed where it is
// made, in slot order.
#include "tools/assetgen/models.h"

namespace tb::assetgen {

ModelBuilder makeParkedHatch();   // parked_hatch.glb: a short hatchback
ModelBuilder makeParkedVan();     // parked_van.glb: a panel van
ModelBuilder makeParkedPickup();  // parked_pickup.glb: a pickup with an open bed
ModelBuilder makeContainer();     // container.glb: a 20-foot shipping container
ModelBuilder makeBarrel();        // barrel.glb
ModelBuilder makePallet();        // pallet.glb: a pallet of boxes
ModelBuilder makeBollard();       // bollard.glb: a mooring bollard
ModelBuilder makeCrane();         // crane.glb: a quay's gantry crane
ModelBuilder makeParkingSign();   // parking_sign.glb: a "P" sign on a post

}  // namespace tb::assetgen
