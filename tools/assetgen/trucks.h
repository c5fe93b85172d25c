#pragma once
// The trucks the player buys after the first (truck_cab.glb): one model each, made from one
// design of cab, axles and body, so that every truck wears the same material slots and
// named nodes and the prefabs fit parts and physics to them the same way.
//
// Slots (as truck_cab's, then two of their own): 0 Paint, 1 Fender, 2 Mirror, 3 Stripe, 4 Skirt,
// 5 Glass, 6 Chrome, 7 Headlight, 8 Chassis, 9 Deck, 10 Trim, 11 Tyre, 12 Rim, 13 BrakeLight,
// 14 Signal, 15 Panel (a box body's white sheet), 16 Tank (brushed steel).
// Nodes: "Cab" at the cab's centre; "Chassis" and "Deck" (the body) at the origin; the wheel
// hubs "WheelFL", "WheelFR", "WheelRL", "WheelRR" and, on three axles, "WheelTL", "WheelTR"
// (empty: the prefab's wheels are truck_wheels.glb's); the lamps "BrakeLightL/R",
// "ReverseLightL/R", "SignalL/R"; the part slots "SlotRoof", "SlotHorn", "SlotGuard",
// "SlotExhaust", "SlotStickerL/R", "SlotSteeringWheel", "Hitch"; and the boxes the prefab's
// colliders take, "BoxCab" and "BoxChassis" (empty nodes whose scale is the box's size). The body
// has none: a trailer's nose swings over it to the hitch.
#include "tools/assetgen/model_builder.h"

namespace tb::assetgen {

enum class CabStyle { CabOver, LongNose };
enum class BodyStyle { Box, Tractor, Tipper, Tanker, CarCarrier, Dropside };

struct TruckDesign {
    CabStyle cab = CabStyle::CabOver;
    BodyStyle body = BodyStyle::Box;
    bool threeAxles = false;
    bool highRoof = false;  // a sleeper's raised roof
};

ModelBuilder makeTruck(const TruckDesign& design);

}  // namespace tb::assetgen
