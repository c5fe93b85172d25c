#pragma once
// The model makers: each returns one model of content/models/. The material slots of each are
// listed where it is made, in slot order: a scene's MeshRenderer "materials" follows that order.
#include "tools/assetgen/model_builder.h"

namespace tb::assetgen {

// The material slots every car model shares, in their order (0 Paint ... 7 Plate), so that scenes
// paint every car alike.
struct CarMaterials {
    int paint, glass, trim, tyre, rim, head, tail, plate;
};
CarMaterials addCarMaterials(ModelBuilder& m);

ModelBuilder makeTrafficCone();  // traffic_cone.glb
ModelBuilder makeBarrier();      // barrier.glb: a 2 m plastic road barrier along x
ModelBuilder makeLampPost();     // lamp_post.glb
ModelBuilder makeBayLines();     // bay_lines.glb: the painted neighbours of a parking bay
ModelBuilder makeParkedCar();    // parked_car.glb: a hatchback
ModelBuilder makeTruckCab();     // truck_cab.glb: the cab-over flatbed with its wheels and slots
ModelBuilder makeTruckWheels();  // truck_wheels.glb: the tyres and rims a truck can be fitted with

// Building blocks of wheels, about the y axis with the outer face up (+y); alongX() turns
// them to stand on a hub whose outer side is +x.
void addTyre(MeshBuilder& rubber, float radius, float seat, float width, float shoulder);
struct RimStyle {
    float radius = 0.31f, width = 0.4f;
    int holes = 0;      // round holes in the disc
    int spokes = 0;     // spokes over a dark dish instead of a plain disc
    int nuts = 8;       // wheel nuts round the hub
    bool dome = false;  // a domed cap over the hub
    float dish = 0.3f;  // how deep the face sits in the barrel, as a share of the width
};
void addRim(MeshBuilder& metal, MeshBuilder& dark, const RimStyle& style);
Place alongX(Vec3 at = {}, bool leftSide = false);

}  // namespace tb::assetgen
