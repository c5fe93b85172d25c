// The props of the level's three places: the depot's containers, pallets and barrels, the port's
// bollards and crane, and the street's parked cars of other shapes than the hatchback.
#include <cmath>

#include "tools/assetgen/props.h"

namespace tb::assetgen {

namespace {

Quat turnY(float degrees) { return Quat::angleAxis(degrees, Vec3::up()); }

// The same car maker for every body: a side outline with both wheel arches cut out, a
// glasshouse, lamps, bumpers, plates and four wheels.
struct CarShape {
    float halfLength = 2.1f, halfWidth = 0.88f, axle = 1.32f, wheelR = 0.31f;
    std::vector<Vec2> front;  // outline from the front arch's end over the roof to the rear arch
    std::vector<Vec2> cabin;  // the glasshouse
    float roofY = 1.43f, roofZ = -0.49f, roofLength = 1.64f;
    float lampY = 0.7f;
};

// Slots: 0 Paint, 1 Glass, 2 Trim, 3 Tyre, 4 Rim, 5 Headlight, 6 TailLight, 7 Plate (the order
// of parked_car, so that scenes paint every car alike).
ModelBuilder makeCar(const CarShape& c) {
    ModelBuilder m;
    // Named copies, not a structured binding: clang before 16 cannot capture those in the lambdas below.
    const CarMaterials slots = addCarMaterials(m);
    const int paint = slots.paint, glass = slots.glass, trim = slots.trim, tyre = slots.tyre, rim = slots.rim,
              head = slots.head, tail = slots.tail, plate = slots.plate;
    int body = m.node("Body");

    const float L = c.halfLength, W = c.halfWidth, archR = c.wheelR + 0.06f;
    std::vector<Vec2> side = {{-L, 0.27f}};
    for (float cz : {-c.axle, c.axle})
        for (int k = 0; k <= 8; ++k) {
            float a = 3.14159265f * (1 - float(k) / 8);
            side.push_back({cz + archR * std::cos(a), c.wheelR - 0.01f + archR * std::sin(a)});
        }
    for (Vec2 p : c.front) side.push_back(p);
    m.mesh(body, paint).extrude(side, -W, W, {.smoothBelowDegrees = 24});
    m.mesh(body, glass).extrude(c.cabin, -(W - 0.12f), W - 0.12f);
    m.mesh(body, paint).box({0, c.roofY, c.roofZ}, {2 * W - 0.2f, 0.05f, c.roofLength}, {.bevel = 0.02f});
    for (float s : {1.0f, -1.0f}) {
        m.mesh(body, head).box({0.6f * s * W / 0.88f, c.lampY, L}, {0.34f, 0.12f, 0.05f}, {.bevel = 0.015f});
        m.mesh(body, tail).box({0.66f * s * W / 0.88f, c.lampY + 0.06f, -L}, {0.3f, 0.14f, 0.05f},
                               {.bevel = 0.015f});
        m.mesh(body, trim).box({(W + 0.005f) * s, 0.55f, 0}, {0.02f, 0.06f, 2 * c.axle - 0.9f});
    }
    m.mesh(body, trim).box({0, 0.36f, L}, {2 * W - 0.04f, 0.16f, 0.12f}, {.bevel = 0.04f});
    m.mesh(body, trim).box({0, 0.36f, -L}, {2 * W - 0.04f, 0.16f, 0.12f}, {.bevel = 0.04f});
    m.mesh(body, plate).decal({0, 0.36f, L + 0.065f}, {-1, 0, 0}, Vec3::up(), Vec3::forward(), {0.52f, 0.13f});
    m.mesh(body, plate).decal({0, 0.52f, -L - 0.035f}, {1, 0, 0}, Vec3::up(), {0, 0, -1}, {0.52f, 0.13f});

    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        bool left = i % 2 == 0;
        float z = i < 2 ? c.axle : -c.axle;
        int wheel = m.node(names[i], body,
                           {{left ? -(W - 0.12f) : W - 0.12f, c.wheelR, z}, turnY(left ? 180.0f : 0), Vec3::one()});
        MeshBuilder rubber, metal, dark;
        addTyre(rubber, c.wheelR, c.wheelR * 0.65f, 0.2f, 0.04f);
        addRim(metal, dark, {.radius = c.wheelR * 0.65f, .width = 0.17f, .spokes = 5, .nuts = 4, .dish = 0.2f});
        m.mesh(wheel, tyre).add(rubber.mesh, alongX());
        m.mesh(wheel, rim).add(metal.mesh, alongX());
        m.mesh(wheel, trim).add(dark.mesh, alongX());
    }
    return m;
}

}  // namespace

ModelBuilder makeParkedHatch() {
    CarShape c;
    c.halfLength = 1.85f;
    c.halfWidth = 0.86f;
    c.axle = 1.2f;
    c.front = {{1.84f, 0.28f}, {1.9f, 0.44f}, {1.88f, 0.68f}, {1.7f, 0.84f}, {0.95f, 0.95f},
               {-1.7f, 1.02f}, {-1.86f, 0.94f}, {-1.9f, 0.4f}};
    c.cabin = {{0.95f, 0.94f}, {0.2f, 1.42f}, {-1.55f, 1.44f}, {-1.76f, 1.0f}};
    c.roofZ = -0.68f;
    c.roofLength = 1.76f;
    return makeCar(c);
}

ModelBuilder makeParkedVan() {
    CarShape c;
    c.halfLength = 2.45f;
    c.halfWidth = 0.98f;
    c.axle = 1.6f;
    c.wheelR = 0.34f;
    c.front = {{2.44f, 0.3f}, {2.5f, 0.5f}, {2.46f, 0.85f}, {2.2f, 1.05f}, {1.6f, 1.3f},
               {1.3f, 2.05f}, {-2.4f, 2.08f}, {-2.5f, 1.9f}, {-2.5f, 0.4f}};
    c.cabin = {{1.55f, 1.3f}, {1.28f, 1.95f}, {0.4f, 1.96f}, {0.4f, 1.3f}};
    c.roofY = 2.09f;
    c.roofZ = -0.55f;
    c.roofLength = 3.6f;
    c.lampY = 0.85f;
    return makeCar(c);
}

ModelBuilder makeParkedPickup() {
    CarShape c;
    c.halfLength = 2.6f;
    c.halfWidth = 0.96f;
    c.axle = 1.65f;
    c.wheelR = 0.37f;
    c.front = {{2.58f, 0.35f}, {2.64f, 0.6f}, {2.58f, 1.0f}, {2.3f, 1.1f}, {1.0f, 1.2f},
               {0.3f, 1.8f}, {-0.8f, 1.82f}, {-0.95f, 1.15f}, {-2.58f, 1.15f}, {-2.62f, 0.45f}};
    c.cabin = {{1.0f, 1.19f}, {0.32f, 1.76f}, {-0.78f, 1.78f}, {-0.9f, 1.19f}};
    c.roofY = 1.83f;
    c.roofZ = -0.25f;
    c.roofLength = 1.1f;
    c.lampY = 0.9f;
    return makeCar(c);
}

// Slots: 0 Steel (painted, the scene gives the colour), 1 Trim. A 20-foot box, its doors at -z.
ModelBuilder makeContainer() {
    ModelBuilder m;
    int steel = m.material({.name = "Steel", .color = {0.7f, 0.2f, 0.15f, 1}, .roughness = 0.6f, .texture = "metal"});
    int trim = m.material({.name = "Trim", .color = {0.15f, 0.15f, 0.16f, 1}, .roughness = 0.7f});
    int node = m.node("Container");
    const float w = 2.44f, h = 2.6f, l = 6.06f;
    m.mesh(node, steel).box({0, h / 2, 0}, {w - 0.08f, h - 0.08f, l - 0.08f}, {.texMetres = 2});
    // The corrugation of the walls and the frame round the ends.
    for (int i = -13; i <= 13; ++i)
        for (float s : {1.0f, -1.0f})
            m.mesh(node, steel).box({s * (w / 2 - 0.02f), h / 2, i * 0.21f}, {0.04f, h - 0.3f, 0.1f});
    for (float z : {l / 2 - 0.06f, -l / 2 + 0.06f}) {
        m.mesh(node, trim).box({0, 0.08f, z}, {w, 0.16f, 0.12f});
        m.mesh(node, trim).box({0, h - 0.08f, z}, {w, 0.16f, 0.12f});
        for (float s : {1.0f, -1.0f}) m.mesh(node, trim).box({s * (w / 2 - 0.06f), h / 2, z}, {0.12f, h, 0.12f});
    }
    for (float s : {0.35f, -0.35f, 0.85f, -0.85f})  // the door bars
        m.mesh(node, trim).box({s, h / 2, -l / 2 - 0.02f}, {0.05f, h - 0.35f, 0.05f});
    return m;
}

// Slots: 0 Steel. An oil drum with two rolling hoops.
ModelBuilder makeBarrel() {
    ModelBuilder m;
    int steel = m.material({.name = "Steel", .color = {0.2f, 0.35f, 0.65f, 1}, .roughness = 0.45f, .metallic = 0.4f});
    int node = m.node("Barrel");
    m.mesh(node, steel).lathe({{0, 0},
                               {0.29f, 0},
                               {0.3f, 0.03f},
                               {0.3f, 0.3f},
                               {0.315f, 0.32f},
                               {0.3f, 0.34f},
                               {0.3f, 0.62f},
                               {0.315f, 0.64f},
                               {0.3f, 0.66f},
                               {0.3f, 0.95f},
                               {0.28f, 0.97f},
                               {0, 0.96f}},
                              {.sides = 20, .smoothBelowDegrees = 20});
    return m;
}

// Slots: 0 Wood, 1 Load. A pallet with boxes wrapped on it.
ModelBuilder makePallet() {
    ModelBuilder m;
    int wood = m.material({.name = "Wood", .color = {0.72f, 0.56f, 0.36f, 1}, .roughness = 0.85f, .texture = "planks"});
    int load = m.material({.name = "Load", .color = {0.62f, 0.47f, 0.28f, 1}, .roughness = 0.7f});
    int node = m.node("Pallet");
    for (float x : {-0.5f, 0.0f, 0.5f}) m.mesh(node, wood).box({x, 0.05f, 0}, {0.1f, 0.1f, 1.0f});
    for (float z : {-0.42f, -0.21f, 0.0f, 0.21f, 0.42f}) m.mesh(node, wood).box({0, 0.125f, z}, {1.2f, 0.03f, 0.14f});
    for (int i = 0; i < 4; ++i) {
        float x = i % 2 ? 0.28f : -0.28f, z = i < 2 ? 0.23f : -0.23f;
        m.mesh(node, load).box({x, 0.14f + 0.45f, z}, {0.54f, 0.9f, 0.44f}, {.bevel = 0.01f});
    }
    return m;
}

// Slots: 0 Iron. A mooring bollard on the quay's edge.
ModelBuilder makeBollard() {
    ModelBuilder m;
    int iron = m.material({.name = "Iron", .color = {0.16f, 0.17f, 0.19f, 1}, .roughness = 0.55f, .metallic = 0.5f});
    int node = m.node("Bollard");
    m.mesh(node, iron).box({0, 0.04f, 0}, {0.6f, 0.08f, 0.6f}, {.bevel = 0.02f});
    m.mesh(node, iron).lathe({{0.2f, 0.08f}, {0.17f, 0.5f}, {0.2f, 0.62f}, {0.26f, 0.68f}, {0.24f, 0.74f}, {0, 0.76f}},
                             {.sides = 16});
    return m;
}

// Slots: 0 Steel (painted), 1 Dark. A gantry crane over its two rails (along z), its boom out
// over the water at +x; 12 m between the legs, 16 m high.
ModelBuilder makeCrane() {
    ModelBuilder m;
    int steel = m.material({.name = "Steel", .color = {0.95f, 0.7f, 0.1f, 1}, .roughness = 0.5f, .metallic = 0.3f});
    int dark = m.material({.name = "Dark", .color = {0.15f, 0.15f, 0.16f, 1}, .roughness = 0.6f});
    int node = m.node("Crane");
    for (float x : {-6.0f, 6.0f})
        for (float z : {-1.5f, 1.5f}) {
            m.mesh(node, steel).box({x, 8.0f, z}, {0.6f, 16.0f, 0.6f});
            m.mesh(node, dark).box({x, 0.4f, z}, {0.9f, 0.8f, 1.4f});  // the bogies on the rail
        }
    for (float x : {-6.0f, 6.0f}) m.mesh(node, steel).box({x, 4.0f, 0}, {0.4f, 0.4f, 3.0f});
    for (float z : {-1.5f, 1.5f}) m.mesh(node, steel).box({6.0f, 16.3f, z}, {30.0f, 0.8f, 0.5f});
    m.mesh(node, steel).box({-6.0f, 16.3f, 0}, {0.8f, 0.8f, 3.5f});
    m.mesh(node, steel).box({4.0f, 15.0f, 0}, {2.4f, 1.8f, 2.2f}, {.bevel = 0.1f});  // the driver's cabin
    m.mesh(node, dark).box({10.0f, 11.0f, 0}, {0.06f, 10.0f, 0.06f});            // the hoist's cable
    m.mesh(node, dark).box({10.0f, 6.0f, 0}, {2.4f, 0.3f, 6.0f});                // the spreader
    return m;
}

// Slots: 0 Post, 1 Plate, 2 Symbol (reflective). A parking sign: a blue plate with a white "P"
// on a post, its face towards +z.
ModelBuilder makeParkingSign() {
    ModelBuilder m;
    int post = m.material(
        {.name = "Post", .color = {0.6f, 0.62f, 0.65f, 1}, .roughness = 0.4f, .metallic = 0.6f, .texture = "metal"});
    int plate = m.material({.name = "Plate", .color = {0.1f, 0.3f, 0.75f, 1}, .roughness = 0.4f});
    int symbol = m.material(
        {.name = "Symbol", .color = {0.97f, 0.97f, 0.97f, 1}, .roughness = 0.3f, .emission = {0.2f, 0.2f, 0.2f}});
    int node = m.node("Sign");
    m.mesh(node, post).cylinder(0.04f, 2.6f, {.sides = 12});
    m.mesh(node, plate).box({0, 2.3f, 0.06f}, {0.7f, 0.7f, 0.03f}, {.bevel = 0.01f});
    // The letter, standing a little proud of the plate: the stem, the bowl's top, side and bottom.
    // Seen from the front (from +z) the model's +x is on the viewer's left, so the stem is there.
    const float z = 0.08f;
    m.mesh(node, symbol).box({0.12f, 2.3f, z}, {0.09f, 0.46f, 0.012f});
    m.mesh(node, symbol).box({0.0f, 2.49f, z}, {0.24f, 0.08f, 0.012f});
    m.mesh(node, symbol).box({0.0f, 2.29f, z}, {0.24f, 0.08f, 0.012f});
    m.mesh(node, symbol).box({-0.11f, 2.39f, z}, {0.08f, 0.2f, 0.012f});
    return m;
}

}  // namespace tb::assetgen
