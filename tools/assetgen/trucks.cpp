// The bought trucks: a cab (over the front axle, or behind a bonnet), a chassis on two or three
// axles and a body. All share the first truck's footprint where it matters for driving: wheels at
// x = +-1.1 on 0.5 m tyres, the front axle at z = 2.4 and the driven axle 4.15 to 4.8 m behind
// it, the front bumper near z = 3.9 and the tail at z = -3.8, so that every truck fits the same
// bays and trailers.
#include "tools/assetgen/trucks.h"

#include <cmath>
#include <string>

#include "tools/assetgen/models.h"

namespace tb::assetgen {

namespace {

// Mirrors a position given for the +x side when `side` is -1, and returns it unchanged for +1.
// Only centres go through it: box sizes are passed as they are, since a negative width would make
// no sense.
Vec3 sx(float side, Vec3 v) { return {v.x * side, v.y, v.z}; }

// Calls `make` for +x first and then for -x. Where the callback creates nodes, as for the lamps,
// that order is also the order of the nodes: right before left.
template <class F>
void bothSides(F make) {
    make(1.0f);
    make(-1.0f);
}

// The material slot numbers of one model, filled by addMaterials and handed to m.mesh() to choose
// what a part is made of.
struct Slots {
    int paint, fender, mirror, stripe, skirt, glass, chrome, head, chassis, deck, trim, tyre, rim, brake,
        signal, panel, tank;
};

// Adds the whole set whatever the design, including Deck, Panel and Tank, which one body style
// each uses. Slot numbers follow the order of the calls, so they are the same for every truck;
// inserting a material in the middle shifts all those after it.
Slots addMaterials(ModelBuilder& m) {
    Slots s{};
    // Five slots start from the same red but stay separate materials, so that each can be
    // recoloured without touching the others.
    const Color red = {0.8f, 0.12f, 0.1f, 1};
    s.paint = m.material({.name = "Paint", .color = red, .roughness = 0.3f});
    s.fender = m.material({.name = "Fender", .color = red, .roughness = 0.4f});
    s.mirror = m.material({.name = "Mirror", .color = red, .roughness = 0.4f});
    s.stripe = m.material({.name = "Stripe", .color = red, .roughness = 0.4f});
    s.skirt = m.material({.name = "Skirt", .color = red, .roughness = 0.4f});
    s.glass = m.material({.name = "Glass", .color = {0.35f, 0.5f, 0.62f, 1}, .roughness = 0.05f});
    s.chrome = m.material(
        {.name = "Chrome", .color = {0.85f, 0.86f, 0.9f, 1}, .roughness = 0.05f, .metallic = 0.9f});
    s.head = m.material({.name = "Headlight",
                         .color = {1.0f, 0.97f, 0.85f, 1},
                         .roughness = 0.1f,
                         .emission = {0.9f, 0.85f, 0.7f}});
    s.chassis = m.material({.name = "Chassis", .color = {0.16f, 0.16f, 0.18f, 1}, .roughness = 0.7f});
    s.deck = m.material(
        {.name = "Deck", .color = {0.42f, 0.33f, 0.24f, 1}, .roughness = 0.8f, .texture = "planks"});
    s.trim = m.material({.name = "Trim", .color = {0.08f, 0.08f, 0.09f, 1}, .roughness = 0.75f});
    s.tyre =
        m.material({.name = "Tyre", .color = {0.06f, 0.06f, 0.06f, 1}, .roughness = 0.9f, .texture = "tyre"});
    s.rim = m.material({.name = "Rim", .color = {0.82f, 0.83f, 0.86f, 1}, .roughness = 0.1f, .metallic = 0.8f});
    s.brake = m.material({.name = "BrakeLight",
                          .color = {0.55f, 0.04f, 0.04f, 1},
                          .roughness = 0.2f,
                          .emission = {0.25f, 0, 0}});
    s.signal = m.material(
        {.name = "Signal", .color = {1.0f, 0.55f, 0.05f, 1}, .roughness = 0.2f, .emission = {0.4f, 0.2f, 0}});
    s.panel = m.material({.name = "Panel", .color = {0.9f, 0.91f, 0.92f, 1}, .roughness = 0.45f});
    s.tank = m.material({.name = "Tank",
                         .color = {0.7f, 0.72f, 0.75f, 1},
                         .roughness = 0.25f,
                         .metallic = 0.7f,
                         .texture = "metal"});
    return s;
}

// An empty node whose scale is a collider box's size, about its centre.
void colliderBox(ModelBuilder& m, const char* name, Vec3 centre, Vec3 size) {
    m.node(name, -1, {centre, {}, size});
}

// A mudguard arch over a wheel, across the tyre's width.
void arch(MeshBuilder& b, float side, float z, float start, float sweep) {
    // A shell 3 cm thick (radius 0.57 to 0.6) and 0.34 m wide. Its centre height of 0.6 is the
    // height that hub() in makeTruck gives the wheels, so the two have to change together.
    b.lathe({{0.57f, -0.17f}, {0.6f, -0.17f}, {0.6f, 0.17f}, {0.57f, 0.17f}},
            {.sides = 12,
             .startDegrees = start,
             .sweepDegrees = sweep,
             .smoothBelowDegrees = 10,
             .place = alongX({1.12f * side, 0.6f, z})});
}

}  // namespace

// Builds the truck from the ground plan outwards: the axles and the two ends are fixed first, the
// cab is chosen by style, and the body fills what is left between the cab's back and the tail.
// Meshes for the cab, chassis and body hang on one node each; the wheel hubs, part slots, hitch
// and collider boxes are nodes without any mesh, which carry only a placement.
ModelBuilder makeTruck(const TruckDesign& d) {
    ModelBuilder m;
    const Slots s = addMaterials(m);
    const bool longNose = d.cab == CabStyle::LongNose;
    const float frontAxle = 2.4f;
    // With three axles the driven one moves forward to make room for the tag axle, which then sits
    // 1.35 m behind it (-1.75 to -3.1). With two, it stands alone at -2.4 and tagAxle goes unused.
    const float driveAxle = d.threeAxles ? -1.75f : -2.4f;
    const float tagAxle = -3.1f;
    const float rearEnd = -3.8f;  // the rear lamp bar's back face: every truck fits the same bays
    const float front = 3.9f;                            // the front bumper's face

    // --- The cab.
    const float roofRise = d.highRoof ? 0.55f : 0;
    // Both cabs have their floor at 1.4 m (2.3 - 0.9 and 2.35 - 0.95). The long-nosed one spans z
    // = 0.35 to 2.05, leaving the front axle to the bonnet; the flat one spans 1.75 to 3.75 and
    // sits over the axle.
    Vec3 cabAt = longNose ? Vec3{0, 2.3f, 1.2f} : Vec3{0, 2.35f, 2.75f};
    Vec3 cabSize = longNose ? Vec3{2.36f, 1.8f, 1.7f} : Vec3{2.44f, 1.9f, 2.0f};
    float halfW = cabSize.x * 0.5f, halfH = cabSize.y * 0.5f, halfL = cabSize.z * 0.5f;
    // Everything meshed on this node is placed from the cab's centre, not from the truck's origin.
    // Using the half sizes lets one set of parts fit both cabs.
    int cab = m.node("Cab", -1, {cabAt, {}, Vec3::one()});
    m.mesh(cab, s.paint).box({0, 0, 0}, cabSize, {.bevel = 0.1f});
    // The pane's front ends 1 cm ahead of the paint (-0.005 + 0.015), so that the two surfaces
    // never share a plane and flicker. Other thin parts laid on a face are offset for the same
    // reason.
    m.mesh(cab, s.glass).box({0, halfH * 0.38f, halfL - 0.005f}, {cabSize.x - 0.32f, 0.8f, 0.03f});
    m.mesh(cab, s.stripe).box({0, -halfH * 0.2f, -halfL}, {cabSize.x - 0.14f, 0.2f, 0.03f});
    if (d.highRoof) {
        // Side outline as (z, y) pairs, extruded across x. It starts 2 cm below the cab's top so
        // that no gap shows, and climbs to full height over the first 0.45 m to form a sloping
        // wind deflector.
        std::vector<Vec2> rise = {{halfL - 0.1f, halfH - 0.02f},
                                  {halfL - 0.55f, halfH + roofRise},
                                  {-halfL + 0.05f, halfH + roofRise},
                                  {-halfL + 0.05f, halfH - 0.02f}};
        m.mesh(cab, s.paint).extrude(rise, -halfW + 0.04f, halfW - 0.04f, {.smoothBelowDegrees = 20});
    } else {
        m.mesh(cab, s.paint).box({0, halfH + 0.03f, halfL * 0.5f}, {cabSize.x - 0.14f, 0.06f, halfL}, {.bevel = 0.03f});
    }
    for (float x : {-0.45f, 0.0f, 0.45f})
        m.mesh(cab, s.signal).box({x, halfH + roofRise + 0.01f, halfL - 0.2f}, {0.14f, 0.05f, 0.06f});
    bothSides([&](float side) {
        // The side window runs from 0.05 to 0.85 of halfL, so it stays in the front half of the
        // cab and the rear half is closed wall.
        m.mesh(cab, s.glass).box(sx(side, {halfW - 0.005f, halfH * 0.38f, halfL * 0.45f}), {0.03f, 0.68f, halfL * 0.8f});
        m.mesh(cab, s.trim).box(sx(side, {halfW + 0.002f, -0.2f, -halfL * 0.1f}), {0.01f, 1.2f, 0.02f});
        m.mesh(cab, s.chrome).box(sx(side, {halfW + 0.01f, -0.05f, -halfL * 0.05f}), {0.02f, 0.03f, 0.16f});
        // Steps up to the door, and the mirror on two arms, its glass facing back.
        m.mesh(cab, s.chrome).box(sx(side, {halfW - 0.14f, -halfH - 0.35f, halfL * 0.55f}), {0.34f, 0.035f, 0.42f});
        // The lower step. Because both cabs share the floor height of 1.4 m, the steps come out at
        // 1.05 m and 0.7 m above the ground on either.
        m.mesh(cab, s.chrome).box(sx(side, {halfW - 0.14f, -halfH - 0.7f, halfL * 0.55f}), {0.34f, 0.035f, 0.42f});
        m.mesh(cab, s.trim).box(sx(side, {halfW + 0.07f, 0.32f, halfL * 0.72f}), {0.2f, 0.03f, 0.03f});
        m.mesh(cab, s.trim).box(sx(side, {halfW + 0.07f, 0.0f, halfL * 0.72f}), {0.2f, 0.03f, 0.03f});
        m.mesh(cab, s.mirror).box(sx(side, {halfW + 0.18f, 0.19f, halfL * 0.68f}), {0.1f, 0.4f, 0.2f}, {.bevel = 0.025f});
        // The housing's back face is 0.1 behind its centre; the glass, centred at 0.105 and 0.012
        // thick, is sunk 1 mm into it and shows 11 mm.
        m.mesh(cab, s.glass).box(sx(side, {halfW + 0.18f, 0.19f, halfL * 0.68f - 0.105f}), {0.08f, 0.35f, 0.012f});
    });
    if (!longNose) {
        // The flat face: grille, lamps and bumper under the windscreen.
        m.mesh(cab, s.chrome).box({0, -0.58f, halfL + 0.005f}, {1.6f, 0.56f, 0.03f});
        // Five slats at y = -0.8 to -0.4, all within the chrome plate (-0.86 to -0.3) and standing
        // 1.5 cm ahead of it, so the chrome shows between them.
        for (int i = 0; i < 5; ++i)
            m.mesh(cab, s.trim).box({0, -0.8f + 0.1f * float(i), halfL + 0.025f}, {1.48f, 0.045f, 0.02f});
        m.mesh(cab, s.trim).box({0, -1.08f, halfL - 0.02f}, {2.42f, 0.3f, 0.16f}, {.bevel = 0.04f});
        bothSides([&](float side) {
            m.mesh(cab, s.chrome).box(sx(side, {0.9f, -0.8f, halfL + 0.005f}), {0.52f, 0.28f, 0.025f});
            m.mesh(cab, s.head).box(sx(side, {0.9f, -0.8f, halfL + 0.02f}), {0.44f, 0.2f, 0.02f});
        });
    } else {
        // The bonnet ahead of the windscreen, over the engine and the front wheels, in the cab's
        // frame: from the cab's face to the bumper.
        float z0 = halfL, z1 = front - cabAt.z - 0.12f;
        // The bonnet's rear edge meets the cab at bonnetTop + 0.05 = -0.2, below the windscreen's
        // lower edge at about -0.06. Raising bonnetTop by more than 0.14 would cover the glass.
        float bonnetTop = -0.25f, bonnetFoot = -halfH - 0.3f;
        // In (z, y) of the cab's frame: up a nose that leans 5 cm forward, then back over a
        // chamfer to the cab. With z0 = 0.85 and z1 = 2.58 the bonnet's foot covers z = 2.05 to
        // 3.78 of the truck.
        std::vector<Vec2> bonnet = {{z0, bonnetFoot},        {z1, bonnetFoot},       {z1 + 0.05f, bonnetTop - 0.35f},
                                    {z1 - 0.1f, bonnetTop}, {z0, bonnetTop + 0.05f}};
        m.mesh(cab, s.paint).extrude(bonnet, -0.78f, 0.78f, {.smoothBelowDegrees = 30});
        m.mesh(cab, s.chrome).box({0, bonnetFoot + 0.42f, z1 + 0.04f}, {1.3f, 0.7f, 0.04f});
        for (int i = 0; i < 6; ++i)
            m.mesh(cab, s.trim).box({0, bonnetFoot + 0.15f + 0.1f * float(i), z1 + 0.065f}, {1.18f, 0.04f, 0.02f});
        m.mesh(cab, s.trim).box({0, bonnetFoot - 0.12f, z1 + 0.08f}, {2.4f, 0.28f, 0.18f}, {.bevel = 0.04f});
        bothSides([&](float side) {
            // Wings over the front wheels, with the headlamps in their noses.
            m.mesh(cab, s.fender).box(sx(side, {0.98f, bonnetFoot + 0.2f, z1 - 0.75f}), {0.42f, 0.12f, 1.5f},
                                      {.bevel = 0.05f});
            m.mesh(cab, s.chrome).box(sx(side, {0.98f, bonnetFoot + 0.36f, z1 + 0.0f}), {0.34f, 0.22f, 0.05f});
            m.mesh(cab, s.head).box(sx(side, {0.98f, bonnetFoot + 0.36f, z1 + 0.03f}), {0.28f, 0.17f, 0.03f});
            m.mesh(cab, s.chrome).box(sx(side, {0.3f, bonnetTop + 0.06f, z1 - 0.2f}), {0.05f, 0.06f, 0.6f});
        });
    }

    // --- The chassis, axles' guards and the rear.
    int frame = m.node("Chassis");
    // The rails start from this value and rearEnd but stop 5 cm short of both: for a flat cab they
    // run from 3.45 back to -3.75.
    float railFront = longNose ? front - 0.2f : 3.5f;
    bothSides([&](float side) {
        m.mesh(frame, s.chassis)
            .box(sx(side, {0.42f, 0.95f, (railFront + rearEnd) * 0.5f}), {0.1f, 0.3f, railFront - rearEnd - 0.1f});
        // The long-nosed cab gets its front guards as wings on the bonnet instead.
        if (!longNose) arch(m.mesh(frame, s.fender), side, frontAxle, 70, 220);
        // Mudguards over the rear axles and flaps behind the last one.
        float a = d.threeAxles ? tagAxle : driveAxle;
        // From the last axle `a` to the driven axle `b`, which are the same with two axles. The
        // guard reaches 0.65 m past each: 1.3 m long on one axle, 1.35 + 1.3 = 2.65 m over two.
        // The flap hangs at its rear end, a - 0.65.
        float b = driveAxle;
        m.mesh(frame, s.fender).box(sx(side, {1.12f, 1.2f, (a + b) * 0.5f}), {0.5f, 0.04f, b - a + 1.3f});
        m.mesh(frame, s.trim).box(sx(side, {1.1f, 0.5f, a - 0.65f}), {0.46f, 0.42f, 0.02f});
        float tankZ = longNose ? 0.9f : 0.4f;
        m.mesh(frame, s.chrome).box(sx(side, {0.85f, 0.9f, tankZ}), {0.5f, 0.4f, 0.9f}, {.bevel = 0.06f});
        // Fills the side between the tank and the rear guard: from 5 cm behind the tank to the
        // guard's front end at b + 0.65. The present designs give lengths from 1.0 to 2.15 m; the
        // minimum of 0.2 keeps the box from turning inside out if the tank or axle is moved.
        m.mesh(frame, s.skirt).box(sx(side, {1.22f, 1.05f, (tankZ - 0.5f + b + 0.65f) * 0.5f}),
                                   {0.05f, 0.3f, std::max(0.2f, tankZ - 0.5f - b - 0.65f)}, {.bevel = 0.015f});
    });
    // Cross members at -3.5, -2, -0.5, 1 and 2.5 for either cab. At 0.76 wide they reach 1 cm into
    // the rails, whose inner faces are 0.74 apart.
    for (float z = rearEnd + 0.3f; z < railFront - 0.3f; z += 1.5f)
        m.mesh(frame, s.chassis).box({0, 0.95f, z}, {0.76f, 0.08f, 0.1f});
    // Half the bar's depth ahead of rearEnd, which puts its back face exactly on rearEnd.
    float barZ = rearEnd + 0.04f;
    m.mesh(frame, s.trim).box({0, 1.02f, barZ}, {2.3f, 0.14f, 0.08f});
    m.mesh(frame, s.trim).box({0, 0.5f, barZ + 0.1f}, {2.2f, 0.12f, 0.1f}, {.bevel = 0.02f});
    bothSides([&](float side) { m.mesh(frame, s.trim).box(sx(side, {0.7f, 0.75f, barZ + 0.1f}), {0.08f, 0.45f, 0.08f}); });
    m.mesh(frame, s.chassis).decal({0, 0.75f, rearEnd - 0.01f}, {-1, 0, 0}, Vec3::up(), {0, 0, -1}, {0.52f, 0.13f});

    // --- The body, behind the cab.
    int body = m.node("Deck");
    // The body starts a small gap behind the cab: at 0.2 for a long nose (4.0 m of body) and at
    // 1.55 for a flat cab (5.35 m). All six styles are sized from these three values, so moving a
    // cab resizes its body.
    float bodyFront = longNose ? cabAt.z - halfL - 0.15f : cabAt.z - halfL - 0.2f;
    float bodyLen = bodyFront - rearEnd;
    float bodyMid = (bodyFront + rearEnd) * 0.5f;
    // Shared by the box, tipper and tanker; the other styles lay their own plates or deck.
    auto subframe = [&] {
        m.mesh(body, s.chassis).box({0, 1.2f, bodyMid}, {2.3f, 0.16f, bodyLen}, {.bevel = 0.02f});
    };
    switch (d.body) {
    case BodyStyle::Box: {
        // Under a high roof the box's top is at 1.3 + 2.55 = 3.85 m, level with the flat cab's
        // raised roof (3.3 + 0.55).
        float h = d.highRoof ? 2.55f : 2.25f;
        subframe();
        m.mesh(body, s.panel).box({0, 1.3f + h * 0.5f, bodyMid}, {2.48f, h, bodyLen}, {.bevel = 0.04f, .texMetres = 2});
        bothSides([&](float side) {
            m.mesh(body, s.stripe).box(sx(side, {1.245f, 1.75f, bodyMid}), {0.01f, 0.22f, bodyLen - 0.3f});
            m.mesh(body, s.trim).box(sx(side, {1.2f, 1.3f + h * 0.5f, rearEnd - 0.01f}), {0.1f, h, 0.04f});
        });
        // The dark seam between the two rear doors, with a locking bar on either side of it.
        m.mesh(body, s.trim).box({0, 1.3f + h * 0.5f, rearEnd - 0.02f}, {0.03f, h - 0.1f, 0.02f});
        for (float x : {-0.6f, 0.6f})
            m.mesh(body, s.chrome).box({x, 1.3f + h * 0.45f, rearEnd - 0.03f}, {0.04f, h * 0.8f, 0.03f});
        break;
    }
    case BodyStyle::Tractor: {
        // A bare frame with a fifth wheel for a trailer and a catwalk behind the cab.
        m.mesh(body, s.chrome).box({0, 1.2f, bodyFront - 0.35f}, {1.4f, 0.05f, 0.6f});
        // The plate's z of -2.2 is also that of the Hitch node below; move both together.
        m.mesh(body, s.chassis).lathe({{0.75f, 1.25f}, {0.75f, 1.38f}, {0.2f, 1.42f}, {0, 1.42f}},
                                      {.sides = 16, .place = {{0, 0, -2.2f}, {}, Vec3::one()}});
        m.mesh(body, s.chassis).box({0, 1.17f, -2.2f}, {1.0f, 0.12f, 1.4f});
        bothSides([&](float side) {
            m.mesh(body, s.chrome).box(sx(side, {0.2f, 1.75f, bodyFront - 0.1f}), {0.05f, 1.1f, 0.05f});
        });
        break;
    }
    case BodyStyle::Tipper: {
        // A steel tub, its floor rising to the tail, with a canopy reaching over the cab's roof.
        subframe();
        // Here z0 is the front end and z1 the tail, the opposite of the bonnet's z0 and z1. Both
        // are drawn in 5 cm from the body's ends.
        float z0 = bodyFront - 0.05f, z1 = rearEnd + 0.05f;
        std::vector<Vec2> side = {{z0, 1.3f}, {z1 + 0.3f, 1.3f}, {z1, 1.55f}, {z1, 2.55f}, {z0, 2.55f}};
        m.mesh(body, s.paint).extrude(side, -1.22f, 1.22f);
        m.mesh(body, s.paint).box({0, 2.7f, z0 + 0.2f}, {2.3f, 0.1f, 0.9f}, {.bevel = 0.02f});
        bothSides([&](float sd) {
            // Ribs every 0.9 m from the tail until 0.3 m before the front: five a side behind a
            // flat cab, four behind a long nose.
            for (float z = z1 + 0.6f; z < z0 - 0.3f; z += 0.9f)
                m.mesh(body, s.chassis).box(sx(sd, {1.235f, 1.95f, z}), {0.04f, 1.2f, 0.1f});
            m.mesh(body, s.chassis).box(sx(sd, {1.235f, 2.52f, (z0 + z1) * 0.5f}), {0.05f, 0.08f, z0 - z1});
        });
        m.mesh(body, s.chassis).box({0, 1.35f, z1 + 0.25f}, {0.3f, 0.2f, 0.4f});  // the hinge
        break;
    }
    case BodyStyle::Tanker: {
        subframe();
        // The tank's lowest line is at 2.35 - 1.0 = 1.35 m, just inside the cradles, which reach
        // from 1.3 to 1.6. `half` is the half length before the domed ends, which add 0.12 at the
        // axis.
        float r = 1.0f, cy = 2.35f, half = bodyLen * 0.5f - 0.1f;
        std::vector<Vec2> shell = {{0, -half - 0.12f}, {r * 0.7f, -half - 0.08f}, {r, -half + 0.08f},
                                   {r, half - 0.08f},  {r * 0.7f, half + 0.08f},  {0, half + 0.12f}};
        // A lathe turns its (radius, height) outline round the upright axis, so a quarter turn
        // about x lays the tank along z. The outline is the same at both ends, so the direction of
        // the turn does not matter.
        m.mesh(body, s.tank).lathe(shell, {.sides = 20,
                                           .smoothBelowDegrees = 40,
                                           .place = {{0, cy, bodyMid}, Quat::angleAxis(90, Vec3::right()), Vec3::one()}});
        // Three stations along the tank, each with a band 2 cm off the shell, a cradle beneath and
        // a filler lid on top.
        for (float t : {-0.6f, 0.0f, 0.6f}) {
            float z = bodyMid + t * half;
            m.mesh(body, s.stripe).lathe({{r + 0.02f, -0.06f}, {r + 0.02f, 0.06f}},
                                         {.sides = 20,
                                          .place = {{0, cy, z}, Quat::angleAxis(90, Vec3::right()), Vec3::one()}});
            m.mesh(body, s.chassis).box({0, 1.45f, z}, {1.9f, 0.3f, 0.25f});
            // The lid's wall begins 5 cm below the tank's crown, because at 0.22 m from the middle
            // the curved shell has already dropped by 2 to 4 cm and a wall starting at the crown
            // would float.
            m.mesh(body, s.chrome).lathe({{0.22f, cy + r - 0.05f}, {0.22f, cy + r + 0.12f}, {0, cy + r + 0.14f}},
                                         {.sides = 12, .place = {{0, 0, z}, {}, Vec3::one()}});
        }
        m.mesh(body, s.chrome).box({0, cy + r + 0.05f, bodyMid}, {0.5f, 0.03f, bodyLen - 0.6f});
        // Seven ladder rungs, at 1.3 to 3.1 m; the next would be above the tank's top at 3.35.
        for (float y = 1.3f; y < cy + r; y += 0.3f)
            m.mesh(body, s.chrome).box({0.6f, y, rearEnd - 0.05f}, {0.4f, 0.03f, 0.04f});
        break;
    }
    case BodyStyle::CarCarrier: {
        // Two decks of ramps on posts, the upper reaching forward over the cab.
        float lower = 1.35f, upper = 2.95f;
        m.mesh(body, s.chassis).box({0, lower, bodyMid}, {2.3f, 0.08f, bodyLen}, {.texMetres = 2});
        float upFront = bodyFront + 1.2f;
        m.mesh(body, s.chassis).box({0, upper, (upFront + rearEnd) * 0.5f}, {2.3f, 0.08f, upFront - rearEnd});
        bothSides([&](float side) {
            // Three posts a side: the step is a third of the body and the start is 0.1 in, so a
            // fourth would land 0.1 past the front. Each runs from 1.3 to 3.3 m, past the upper
            // deck to hold the rail at 3.25.
            for (float z = rearEnd + 0.1f; z <= bodyFront; z += bodyLen / 3)
                m.mesh(body, s.paint).box(sx(side, {1.12f, (lower + upper) * 0.5f + 0.15f, z}), {0.1f, upper - lower + 0.4f, 0.12f});
            m.mesh(body, s.paint).box(sx(side, {1.12f, upper + 0.3f, (upFront + rearEnd) * 0.5f}), {0.06f, 0.06f, upFront - rearEnd});
            m.mesh(body, s.paint).box(sx(side, {1.12f, lower + 0.3f, bodyMid}), {0.06f, 0.06f, bodyLen});
            m.mesh(body, s.chrome).box(sx(side, {0.6f, upper + 0.05f, rearEnd + 0.4f}), {0.4f, 0.02f, 0.8f});
        });
        m.mesh(body, s.paint).box({0, cabAt.y + halfH + 0.3f, upFront - 0.1f}, {2.3f, 0.5f, 0.08f});
        break;
    }
    case BodyStyle::Dropside: {
        m.mesh(body, s.deck).box({0, 1.32f, bodyMid}, {2.4f, 0.16f, bodyLen}, {.bevel = 0.02f, .texMetres = 2});
        bothSides([&](float side) {
            // The side boards stand on the deck's top, 1.32 + 0.08 = 1.4 m, and reach 2.04. The
            // tailboard has the same height, while the headboard behind the cab goes up to 2.6.
            m.mesh(body, s.stripe).box(sx(side, {1.2f, 1.72f, bodyMid}), {0.05f, 0.64f, bodyLen});
            for (float t : {0.25f, 0.5f, 0.75f})
                m.mesh(body, s.chrome).box(sx(side, {1.23f, 1.72f, rearEnd + t * bodyLen}), {0.02f, 0.64f, 0.06f});
        });
        m.mesh(body, s.stripe).box({0, 1.72f, rearEnd + 0.03f}, {2.44f, 0.64f, 0.05f});
        m.mesh(body, s.chassis).box({0, 2.0f, bodyFront - 0.05f}, {2.4f, 1.2f, 0.06f}, {.bevel = 0.02f});
        break;
    }
    }

    // --- The wheels' hubs, the lamps and the part slots.
    auto hub = [&](const char* name, float x, float z) {
        // Left hubs are turned half round, so that one wheel model can serve both sides with its
        // outer face pointing away from the truck.
        bool left = x < 0;
        m.node(name, -1, {{x, 0.6f, z}, Quat::angleAxis(left ? 180.0f : 0, Vec3::up()), Vec3::one()});
    };
    hub("WheelFL", -1.1f, frontAxle);
    hub("WheelFR", 1.1f, frontAxle);
    hub("WheelRL", -1.1f, driveAxle);
    hub("WheelRR", 1.1f, driveAxle);
    if (d.threeAxles) {
        hub("WheelTL", -1.1f, tagAxle);
        hub("WheelTR", 1.1f, tagAxle);
    }
    // Lamps centred 1 cm behind the bar's face are partly sunk in it: the brake light shows 3 cm
    // of its 4.
    float lampZ = rearEnd - 0.01f;
    bothSides([&](float side) {
        const char* lr = side < 0 ? "L" : "R";
        // Each lamp has a node of its own, placed in the truck's frame, so that it can be found by
        // name. The materials are shared, though: the reversing lights use the headlamps' slot,
        // and the indicators that of the cab's roof markers.
        int b = m.node(std::string("BrakeLight") + lr, -1, {{0.9f * side, 1.0f, lampZ}, {}, Vec3::one()});
        m.mesh(b, s.brake).box({0, 0, 0}, {0.36f, 0.18f, 0.04f}, {.bevel = 0.01f});
        int r = m.node(std::string("ReverseLight") + lr, -1, {{0.55f * side, 1.0f, lampZ}, {}, Vec3::one()});
        m.mesh(r, s.head).box({0, 0, 0}, {0.16f, 0.1f, 0.03f}, {.bevel = 0.008f});
        // Beside the headlamp on a long nose's wing, or at the front corner of a flat cab, 2 cm
        // ahead of its face.
        Vec3 at = longNose ? Vec3{0.98f * side, 1.05f, front - 0.1f} : Vec3{1.2f * side, 1.55f, front - 0.18f};
        int g = m.node(std::string("Signal") + lr, -1, {at, {}, Vec3::one()});
        m.mesh(g, s.signal).box({0, 0, 0}, {0.12f, 0.16f, 0.1f}, {.bevel = 0.015f});
    });
    // 1 cm below the main roof's top, so that a part placed there does not hover. It follows the
    // raised roof: 3.29 m on a low flat cab, 3.84 m on a high one.
    float roofY = cabAt.y + halfH + roofRise - 0.01f;
    m.node("SlotRoof", -1, {{0, roofY, cabAt.z}, {}, Vec3::one()});
    // Higher by the thickness of the panel on a low roof's front half, over whose middle this slot
    // lies.
    m.node("SlotHorn", -1, {{0, roofY + 0.06f, cabAt.z + halfL * 0.5f}, {}, Vec3::one()});
    m.node("SlotGuard", -1, {{0, 0.95f, front}, {}, Vec3::one()});
    m.node("SlotExhaust", -1, {{1.05f, 2.3f, cabAt.z - halfL - 0.18f}, {}, Vec3::one()});
    // 2 cm out from the cab's side, which clears the dark trim line there.
    m.node("SlotStickerL", -1, {{-halfW - 0.02f, cabAt.y - 0.285f, cabAt.z - 0.05f}, {}, Vec3::one()});
    m.node("SlotStickerR", -1, {{halfW + 0.02f, cabAt.y - 0.285f, cabAt.z - 0.05f}, {}, Vec3::one()});
    m.node("SlotSteeringWheel", -1, {{-0.55f, cabAt.y, cabAt.z + halfL - 0.55f}, {}, Vec3::one()});
    m.node("Hitch", -1, {{0, 1.9f, -2.2f}, {}, Vec3::one()});

    // Raising the centre by half the rise while adding the whole rise to the height keeps the
    // bottom at the cab's floor: a high flat cab gives 1.4 to 3.85 m.
    colliderBox(m, "BoxCab", cabAt + Vec3{0, roofRise * 0.5f, 0}, cabSize + Vec3{0, roofRise, 0});
    // From 0.6 to 1.5 m high and 20 cm short of each end (z = -3.6 to 3.7), the same for every cab
    // and body style.
    colliderBox(m, "BoxChassis", {0, 1.05f, (front + rearEnd) * 0.5f}, {2.4f, 0.9f, front - rearEnd - 0.4f});
    return m;
}

}  // namespace tb::assetgen
