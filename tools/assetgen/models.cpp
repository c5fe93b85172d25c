// The game's models, one maker each. Metres, the game's frame (x right, y up, z forward), each
// model standing on y = 0 with its front towards +z.
#include "tools/assetgen/models.h"

#include <cmath>

namespace tb::assetgen {

namespace {

Quat turnY(float degrees) { return Quat::angleAxis(degrees, Vec3::up()); }

// The same shape on both sides of the model: once at +x, once mirrored to -x.
template <class F>
void bothSides(F make) {
    make(1.0f);
    make(-1.0f);
}

Vec3 sx(float side, Vec3 v) { return {v.x * side, v.y, v.z}; }

}  // namespace

Place alongX(Vec3 at, bool leftSide) {
    // The lathe's +y (the outer face) to +x, or to -x on the left.
    return {at, Quat::angleAxis(leftSide ? 90.0f : -90.0f, Vec3::forward()), Vec3::one()};
}

void addTyre(MeshBuilder& rubber, float r, float seat, float width, float shoulder) {
    float h = width * 0.5f, s = shoulder;
    // From the inner sidewall over the tread to the outer one: the texture's v runs the same way.
    std::vector<Vec2> profile = {{seat, -h * 0.9f}, {r - s * 1.8f, -h}, {r - s * 0.5f, -h + s * 0.3f},
                                 {r, -h + s},       {r, h - s},        {r - s * 0.5f, h - s * 0.3f},
                                 {r - s * 1.8f, h}, {seat, h * 0.9f}};
    rubber.lathe(profile, {.sides = 16, .smoothBelowDegrees = 50, .texRepeatsRound = 4, .texAlongWhole = true});
}

// Wheels are many and near the camera: a software rasteriser shades every vertex on one
// thread, so the rims keep their corners few (flat discs for the holes and the nuts).
void addRim(MeshBuilder& metal, MeshBuilder& dark, const RimStyle& st) {
    float r = st.radius, w = st.width;
    float face = w * (0.5f - st.dish);  // height of the disc's face
    bool spoked = st.spokes > 0;
    const int sides = 16;
    // Closed at the back so that no wheel can be seen through from inside the truck.
    std::vector<Vec2> barrel = {{0, -w * 0.35f},       {r, -w * 0.42f},        {r, w * 0.42f},
                                {r * 1.03f, w * 0.48f}, {r * 0.9f, w * 0.47f}, {r * 0.86f, face + w * 0.04f}};
    metal.lathe(barrel, {.sides = sides, .smoothBelowDegrees = 30});
    MeshBuilder& disc = spoked ? dark : metal;
    disc.lathe({{r * 0.86f, face + w * 0.04f}, {r * 0.4f, face}, {r * 0.28f, face + w * 0.06f}, {0, face + w * 0.07f}},
               {.sides = sides, .smoothBelowDegrees = 30});
    for (int i = 0; i < st.holes; ++i) {
        float a = 360.0f * float(i) / float(st.holes);
        float hole = r * 0.13f, y = face + w * 0.02f + 0.004f;
        dark.lathe({{hole, y}, {0, y}}, {.sides = 8, .place = {turnY(a) * Vec3{r * 0.62f, 0, 0}, {}, Vec3::one()}});
    }
    for (int i = 0; i < st.spokes; ++i) {
        float a = 360.0f * float(i) / float(st.spokes);
        float len = r * 0.62f, thick = st.spokes > 6 ? r * 0.09f : r * 0.22f;
        metal.box({r * 0.24f + len * 0.5f, face + w * 0.07f, 0}, {len, w * 0.08f, thick},
                  {.place = {{}, turnY(a), Vec3::one()}});
    }
    for (int i = 0; i < st.nuts; ++i) {
        float a = 360.0f * float(i) / float(st.nuts) + 11.0f;
        float nut = r * 0.045f, top = face + w * 0.09f;
        metal.lathe({{nut, top}, {0, top}}, {.sides = 6, .place = {turnY(a) * Vec3{r * 0.2f, 0, 0}, {}, Vec3::one()}});
    }
    if (st.dome) {
        std::vector<Vec2> cap;
        for (int k = 0; k <= 4; ++k) {
            float t = float(k) / 4 * kPi * 0.5f;
            cap.push_back({r * 0.34f * std::cos(t), face + w * 0.06f + r * 0.22f * std::sin(t)});
        }
        metal.lathe(cap, {.sides = 16, .smoothBelowDegrees = 40});
    } else {
        metal.lathe({{r * 0.12f, face + w * 0.04f}, {r * 0.12f, face + w * 0.14f}, {0, face + w * 0.14f}},
                    {.sides = 12});
    }
}

// Slots: 0 Cone (orange), 1 Band (reflective white), 2 Base (black rubber).
ModelBuilder makeTrafficCone() {
    ModelBuilder m;
    int cone = m.material({.name = "Cone", .color = {1.0f, 0.42f, 0.05f, 1}, .roughness = 0.55f});
    int band = m.material({.name = "Band",
                           .color = {0.95f, 0.95f, 0.95f, 1},
                           .roughness = 0.3f,
                           .emission = {0.18f, 0.18f, 0.18f}});
    int base = m.material({.name = "Base", .color = {0.08f, 0.08f, 0.08f, 1}, .roughness = 0.9f});
    int node = m.node("Cone");
    m.mesh(node, base).box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f}, {.bevel = 0.012f});
    m.mesh(node, base).lathe({{0.22f, 0.04f}, {0.21f, 0.065f}, {0.19f, 0.07f}}, {.sides = 16});
    auto radius = [](float y) { return 0.19f + (0.04f - 0.19f) * (y - 0.07f) / (0.74f - 0.07f); };
    const float cuts[] = {0.07f, 0.22f, 0.32f, 0.43f, 0.52f, 0.74f};
    for (int i = 0; i + 1 < 6; ++i) {
        float y0 = cuts[i], y1 = cuts[i + 1];
        m.mesh(node, i % 2 ? band : cone).lathe({{radius(y0), y0}, {radius(y1), y1}}, {.sides = 16});
    }
    m.mesh(node, cone).lathe({{0.04f, 0.74f}, {0.032f, 0.75f}, {0, 0.752f}}, {.sides = 16});
    return m;
}

// Slots: 0 Plastic, 1 Reflector, 2 Trim.
ModelBuilder makeBarrier() {
    ModelBuilder m;
    int plastic = m.material({.name = "Plastic", .color = {0.85f, 0.12f, 0.1f, 1}, .roughness = 0.5f});
    int reflector = m.material({.name = "Reflector",
                                .color = {0.95f, 0.95f, 0.95f, 1},
                                .roughness = 0.3f,
                                .emission = {0.25f, 0.25f, 0.25f}});
    int trim = m.material({.name = "Trim", .color = {0.1f, 0.1f, 0.1f, 1}, .roughness = 0.8f});
    int node = m.node("Barrier");
    // The profile across it (z forward, y up): a wide foot, sloping sides, a rounded top.
    std::vector<Vec2> profile = {{-0.2f, 0},       {0.2f, 0},       {0.2f, 0.07f},    {0.125f, 0.3f},
                                 {0.1f, 0.86f},    {0.085f, 0.95f}, {0.045f, 0.995f}, {-0.045f, 0.995f},
                                 {-0.085f, 0.95f}, {-0.1f, 0.86f},  {-0.125f, 0.3f},  {-0.2f, 0.07f}};
    m.mesh(node, plastic).extrude(profile, -0.99f, 0.99f, {.smoothBelowDegrees = 30});
    bothSides([&](float side) {
        for (float x : {-0.5f, 0.5f}) {
            // Fork-lift slots at the foot, a reflector strip high on the face.
            m.mesh(node, trim).box({x, 0.035f, 0.2f * side}, {0.42f, 0.05f, 0.006f});
            m.mesh(node, reflector).box({x, 0.7f, 0.106f * side}, {0.5f, 0.07f, 0.006f});
        }
    });
    return m;
}

// Slots: 0 Pole (painted steel), 1 Lamp (the glowing lens), 2 Housing.
ModelBuilder makeLampPost() {
    ModelBuilder m;
    int pole = m.material({.name = "Pole",
                           .color = {0.45f, 0.46f, 0.5f, 1},
                           .roughness = 0.45f,
                           .metallic = 0.6f,
                           .texture = "metal"});
    int lamp = m.material(
        {.name = "Lamp", .color = {1.0f, 0.95f, 0.7f, 1}, .roughness = 0.2f, .emission = {0.8f, 0.7f, 0.4f}});
    int housing = m.material({.name = "Housing", .color = {0.2f, 0.21f, 0.23f, 1}, .roughness = 0.5f});
    int node = m.node("LampPost");
    m.mesh(node, pole)
        .lathe({{0, 0},
                {0.15f, 0},
                {0.15f, 0.05f},
                {0.12f, 0.3f},
                {0.075f, 0.36f},
                {0.055f, 5.0f},
                {0.045f, 5.06f},
                {0, 5.06f}},
               {.sides = 16, .texMetres = 0.5f});
    m.mesh(node, pole).box({0, 5.02f, 0.2f}, {0.06f, 0.06f, 0.4f}, {.bevel = 0.01f});
    m.mesh(node, housing).box({0, 5.05f, 0.4f}, {0.38f, 0.12f, 0.85f}, {.bevel = 0.04f});
    m.mesh(node, lamp).box({0, 4.985f, 0.42f}, {0.3f, 0.02f, 0.64f}, {.bevel = 0.005f});
    return m;
}

// Slot: 0 Paint. Nodes "Row" (for a 9.6 m bay) and "LongRow" (for a 17.6 m trailer bay), both
// about the bay's centre: the separators of two neighbouring bays on each side and the line
// across the bays' heads. The bay's own lines belong to the scene, which colours them.
ModelBuilder makeBayLines() {
    ModelBuilder m;
    int paint = m.material(
        {.name = "Paint", .color = {0.95f, 0.95f, 0.93f, 1}, .roughness = 0.75f, .texture = "paint"});
    auto row = [&](const char* name, float length, float centreZ) {
        int node = m.node(name);
        MeshBuilder& b = m.mesh(node, paint);
        const float y = 0.012f, w = 0.12f;
        auto strip = [&](float x0, float x1, float z0, float z1) {
            b.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, Vec3::up(), 1);
        };
        for (float x : {-10.95f, -6.55f, 6.55f, 10.95f})
            strip(x - w / 2, x + w / 2, centreZ - length / 2, centreZ + length / 2);
        float head = centreZ + length / 2;
        strip(-10.95f - w / 2, -2.25f, head - w, head);
        strip(2.25f, 10.95f + w / 2, head - w, head);
    };
    row("Row", 9.6f, -0.075f);
    row("LongRow", 17.6f, -4.35f);
    return m;
}

CarMaterials addCarMaterials(ModelBuilder& m) {
    CarMaterials s;
    s.paint = m.material({.name = "Paint", .color = {0.15f, 0.45f, 0.25f, 1}, .roughness = 0.3f});
    s.glass = m.material({.name = "Glass", .color = {0.2f, 0.25f, 0.3f, 1}, .roughness = 0.1f});
    s.trim = m.material({.name = "Trim", .color = {0.07f, 0.07f, 0.08f, 1}, .roughness = 0.7f});
    s.tyre =
        m.material({.name = "Tyre", .color = {0.09f, 0.09f, 0.1f, 1}, .roughness = 0.9f, .texture = "tyre"});
    s.rim =
        m.material({.name = "Rim", .color = {0.72f, 0.73f, 0.76f, 1}, .roughness = 0.3f, .metallic = 0.8f});
    s.head = m.material({.name = "Headlight",
                           .color = {0.95f, 0.95f, 0.9f, 1},
                           .roughness = 0.1f,
                           .emission = {0.25f, 0.25f, 0.22f}});
    s.tail = m.material({.name = "TailLight",
                           .color = {0.6f, 0.04f, 0.04f, 1},
                           .roughness = 0.2f,
                           .emission = {0.15f, 0.0f, 0.0f}});
    s.plate = m.material({.name = "Plate", .texture = "plate"});
    return s;
}

// Slots: 0 Paint, 1 Glass, 2 Trim, 3 Tyre, 4 Rim, 5 Headlight, 6 TailLight, 7 Plate.
// Nodes: "Body" and the four wheels "WheelFL", "WheelFR", "WheelRL", "WheelRR" at their hubs.
ModelBuilder makeParkedCar() {
    ModelBuilder m;
    // Named copies, not a structured binding: clang before 16 cannot capture those in the lambdas below.
    const CarMaterials slots = addCarMaterials(m);
    const int paint = slots.paint, glass = slots.glass, trim = slots.trim, tyre = slots.tyre, rim = slots.rim,
              head = slots.head, tail = slots.tail, plate = slots.plate;
    int body = m.node("Body");

    // The side outline with both wheel arches cut out, pushed out to the car's width.
    const float wheelR = 0.31f, axle = 1.32f;
    std::vector<Vec2> side = {{-2.08f, 0.27f}};
    for (float cz : {-axle, axle}) {
        for (int k = 0; k <= 8; ++k) {
            float a = kPi * (1 - float(k) / 8);
            side.push_back({cz + 0.37f * std::cos(a), 0.3f + 0.37f * std::sin(a)});
        }
    }
    for (Vec2 p :
         {Vec2{2.06f, 0.28f}, Vec2{2.12f, 0.42f}, Vec2{2.11f, 0.66f}, Vec2{1.98f, 0.8f}, Vec2{1.12f, 0.93f},
          Vec2{-1.86f, 0.97f}, Vec2{-2.06f, 0.9f}, Vec2{-2.13f, 0.68f}, Vec2{-2.11f, 0.4f}})
        side.push_back(p);
    m.mesh(body, paint).extrude(side, -0.88f, 0.88f, {.smoothBelowDegrees = 24});
    // The glasshouse, a little narrower, under a painted roof and between painted pillars.
    std::vector<Vec2> cabin = {{1.1f, 0.92f}, {0.32f, 1.4f}, {-1.3f, 1.42f}, {-1.92f, 0.97f}};
    m.mesh(body, glass).extrude(cabin, -0.76f, 0.76f);
    m.mesh(body, paint).box({0, 1.43f, -0.49f}, {1.56f, 0.05f, 1.64f}, {.bevel = 0.02f});
    bothSides([&](float s) {
        m.mesh(body, paint).box(sx(s, {0.765f, 1.17f, -0.38f}), {0.03f, 0.48f, 0.1f});
        m.mesh(body, trim).box(sx(s, {0.9f, 0.95f, 0.95f}), {0.05f, 0.03f, 0.1f});  // mirror arm
        m.mesh(body, paint).box(sx(s, {0.97f, 0.97f, 0.92f}), {0.1f, 0.1f, 0.16f}, {.bevel = 0.02f});
        m.mesh(body, trim).box(sx(s, {0.885f, 0.55f, 0}), {0.02f, 0.06f, 1.7f});        // rubbing strip
        m.mesh(body, trim).box(sx(s, {0.885f, 0.84f, 0.3f}), {0.012f, 0.012f, 0.12f});  // door handles
        m.mesh(body, trim).box(sx(s, {0.885f, 0.84f, -0.75f}), {0.012f, 0.012f, 0.12f});
        m.mesh(body, head).box(sx(s, {0.6f, 0.7f, 2.1f}), {0.38f, 0.12f, 0.05f}, {.bevel = 0.015f});
        m.mesh(body, tail).box(sx(s, {0.66f, 0.76f, -2.11f}), {0.32f, 0.14f, 0.05f}, {.bevel = 0.015f});
    });
    m.mesh(body, trim).box({0, 0.36f, 2.1f}, {1.72f, 0.16f, 0.12f}, {.bevel = 0.04f});
    m.mesh(body, trim).box({0, 0.36f, -2.1f}, {1.72f, 0.16f, 0.12f}, {.bevel = 0.04f});
    m.mesh(body, trim).box({0, 0.56f, 2.135f}, {0.9f, 0.12f, 0.02f});  // the grille
    m.mesh(body, plate).decal({0, 0.36f, 2.165f}, {-1, 0, 0}, Vec3::up(), Vec3::forward(), {0.52f, 0.13f});
    m.mesh(body, plate).decal({0, 0.52f, -2.14f}, {1, 0, 0}, Vec3::up(), {0, 0, -1}, {0.52f, 0.13f});

    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        bool left = i % 2 == 0;
        float z = i < 2 ? axle : -axle;
        int wheel = m.node(names[i], body,
                           {{left ? -0.76f : 0.76f, wheelR, z}, turnY(left ? 180.0f : 0), Vec3::one()});
        MeshBuilder rubber, metal, dark;
        addTyre(rubber, wheelR, 0.2f, 0.2f, 0.04f);
        addRim(metal, dark, {.radius = 0.2f, .width = 0.17f, .spokes = 5, .nuts = 4, .dish = 0.2f});
        m.mesh(wheel, tyre).add(rubber.mesh, alongX());
        m.mesh(wheel, rim).add(metal.mesh, alongX());
        m.mesh(wheel, trim).add(dark.mesh, alongX());
    }
    return m;
}

// Slots: 0 Paint, 1 Fender, 2 Mirror, 3 Stripe, 4 Skirt, 5 Glass, 6 Chrome, 7 Headlight,
// 8 Chassis, 9 Deck, 10 Trim, 11 Tyre, 12 Rim, 13 BrakeLight, 14 Signal.
// Nodes: "Cab" at the cab's centre (0, 2.35, 2.75); "Chassis" and "Deck" at the origin; the
// wheels "WheelFL" ... "WheelRR" at their hubs (the left ones turned round); the lamps
// "BrakeLightL/R", "ReverseLightL/R", "SignalL/R" where they shine; and the empty slots a prefab
// fits parts at: "SlotRoof", "SlotHorn", "SlotGuard", "SlotExhaust", "SlotStickerL/R",
// "SlotSteeringWheel", "Hitch".
ModelBuilder makeTruckCab() {
    ModelBuilder m;
    int paint = m.material({.name = "Paint", .color = {0.8f, 0.12f, 0.1f, 1}, .roughness = 0.3f});
    int fender = m.material({.name = "Fender", .color = {0.8f, 0.12f, 0.1f, 1}, .roughness = 0.4f});
    int mirror = m.material({.name = "Mirror", .color = {0.8f, 0.12f, 0.1f, 1}, .roughness = 0.4f});
    int stripe = m.material({.name = "Stripe", .color = {0.8f, 0.12f, 0.1f, 1}, .roughness = 0.4f});
    int skirt = m.material({.name = "Skirt", .color = {0.8f, 0.12f, 0.1f, 1}, .roughness = 0.4f});
    int glass = m.material({.name = "Glass", .color = {0.35f, 0.5f, 0.62f, 1}, .roughness = 0.05f});
    int chrome = m.material(
        {.name = "Chrome", .color = {0.85f, 0.86f, 0.9f, 1}, .roughness = 0.05f, .metallic = 0.9f});
    int head = m.material({.name = "Headlight",
                           .color = {1.0f, 0.97f, 0.85f, 1},
                           .roughness = 0.1f,
                           .emission = {0.9f, 0.85f, 0.7f}});
    int chassis = m.material({.name = "Chassis", .color = {0.16f, 0.16f, 0.18f, 1}, .roughness = 0.7f});
    int deck = m.material(
        {.name = "Deck", .color = {0.42f, 0.33f, 0.24f, 1}, .roughness = 0.8f, .texture = "planks"});
    int trim = m.material({.name = "Trim", .color = {0.08f, 0.08f, 0.09f, 1}, .roughness = 0.75f});
    int tyre =
        m.material({.name = "Tyre", .color = {0.06f, 0.06f, 0.06f, 1}, .roughness = 0.9f, .texture = "tyre"});
    int rim =
        m.material({.name = "Rim", .color = {0.82f, 0.83f, 0.86f, 1}, .roughness = 0.1f, .metallic = 0.8f});
    int brake = m.material({.name = "BrakeLight",
                            .color = {0.55f, 0.04f, 0.04f, 1},
                            .roughness = 0.2f,
                            .emission = {0.25f, 0, 0}});
    int signal = m.material(
        {.name = "Signal", .color = {1.0f, 0.55f, 0.05f, 1}, .roughness = 0.2f, .emission = {0.4f, 0.2f, 0}});

    // The cab, about its centre: front face at z = 1, floor at y = -0.95.
    int cab = m.node("Cab", -1, {{0, 2.35f, 2.75f}, {}, Vec3::one()});
    m.mesh(cab, paint).box({0, 0, 0}, {2.44f, 1.9f, 2.0f}, {.bevel = 0.1f});
    m.mesh(cab, glass).box({0, 0.36f, 0.995f}, {2.12f, 0.8f, 0.03f});
    m.mesh(cab, stripe).box({0, -0.19f, -1.0f}, {2.3f, 0.2f, 0.03f});
    m.mesh(cab, chrome).box({0, -0.58f, 1.005f}, {1.6f, 0.56f, 0.03f});
    for (int i = 0; i < 5; ++i)
        m.mesh(cab, trim).box({0, -0.8f + 0.1f * float(i), 1.025f}, {1.48f, 0.045f, 0.02f});
    m.mesh(cab, trim).box({0, -1.08f, 0.98f}, {2.42f, 0.3f, 0.16f}, {.bevel = 0.04f});  // bumper
    m.mesh(cab, trim).box({0, -0.02f, 1.01f}, {1.4f, 0.02f, 0.02f});                    // wiper rest
    m.mesh(cab, paint).box({0, 0.98f, 0.55f}, {2.3f, 0.06f, 0.7f}, {.bevel = 0.03f});   // roof cap
    for (float x : {-0.45f, 0.0f, 0.45f}) m.mesh(cab, signal).box({x, 0.96f, 0.96f}, {0.14f, 0.05f, 0.06f});
    bothSides([&](float s) {
        m.mesh(cab, glass).box(sx(s, {1.215f, 0.36f, 0.48f}), {0.03f, 0.68f, 0.78f});
        m.mesh(cab, trim).box(sx(s, {1.222f, -0.2f, -0.1f}), {0.01f, 1.2f, 0.02f});     // door seam
        m.mesh(cab, chrome).box(sx(s, {1.23f, -0.05f, -0.0f}), {0.02f, 0.03f, 0.16f});  // door handle
        m.mesh(cab, chrome).box(sx(s, {0.9f, -0.8f, 1.005f}), {0.52f, 0.28f, 0.025f});
        m.mesh(cab, head).box(sx(s, {0.9f, -0.8f, 1.02f}), {0.44f, 0.2f, 0.02f});
        // Steps up to the door, ahead of the front wheel.
        m.mesh(cab, chrome).box(sx(s, {1.08f, -1.3f, 0.6f}), {0.34f, 0.035f, 0.42f});
        m.mesh(cab, chrome).box(sx(s, {1.08f, -1.65f, 0.6f}), {0.34f, 0.035f, 0.42f});
        m.mesh(cab, trim).box(sx(s, {1.24f, -1.47f, 0.6f}), {0.03f, 0.4f, 0.05f});
        // The mirror on two arms, its glass facing back.
        m.mesh(cab, trim).box(sx(s, {1.31f, 0.32f, 0.72f}), {0.2f, 0.03f, 0.03f});
        m.mesh(cab, trim).box(sx(s, {1.31f, 0.0f, 0.72f}), {0.2f, 0.03f, 0.03f});
        m.mesh(cab, mirror).box(sx(s, {1.42f, 0.19f, 0.68f}), {0.1f, 0.4f, 0.2f}, {.bevel = 0.025f});
        m.mesh(cab, glass).box(sx(s, {1.42f, 0.19f, 0.575f}), {0.08f, 0.35f, 0.012f});
    });

    int frame = m.node("Chassis");
    bothSides([&](float s) {
        m.mesh(frame, chassis).box(sx(s, {0.42f, 0.95f, -0.2f}), {0.1f, 0.3f, 7.2f});
        // The front mudguard round the wheel's top, and mud flaps behind the rear wheel.
        m.mesh(frame, fender)
            .lathe({{0.57f, -0.17f}, {0.6f, -0.17f}, {0.6f, 0.17f}, {0.57f, 0.17f}},
                   {.sides = 14,
                    .startDegrees = 70,
                    .sweepDegrees = 220,
                    .smoothBelowDegrees = 10,
                    .place = alongX({1.12f * s, 0.6f, 2.4f})});
        m.mesh(frame, trim).box(sx(s, {1.1f, 0.5f, -3.05f}), {0.46f, 0.42f, 0.02f});
        m.mesh(frame, skirt).box(sx(s, {1.22f, 1.05f, -0.3f}), {0.05f, 0.35f, 2.8f}, {.bevel = 0.015f});
        m.mesh(frame, chrome)
            .box(sx(s, {0.85f, 0.9f, 0.4f}), {0.5f, 0.4f, 0.9f}, {.bevel = 0.06f});  // fuel tank
    });
    for (float z : {-3.5f, -1.5f, 0.5f, 2.0f})
        m.mesh(frame, chassis).box({0, 0.95f, z}, {0.76f, 0.08f, 0.1f});
    m.mesh(frame, trim).box({0, 1.02f, -3.72f}, {2.3f, 0.14f, 0.08f});                  // the rear lamp bar
    m.mesh(frame, trim).box({0, 0.5f, -3.62f}, {2.2f, 0.12f, 0.1f}, {.bevel = 0.02f});  // under-run bar
    bothSides([&](float s) { m.mesh(frame, trim).box(sx(s, {0.7f, 0.75f, -3.62f}), {0.08f, 0.45f, 0.08f}); });
    m.mesh(frame, chassis).decal({0, 0.75f, -3.77f}, {-1, 0, 0}, Vec3::up(), {0, 0, -1}, {0.52f, 0.13f});

    int bed = m.node("Deck");
    m.mesh(bed, deck).box({0, 1.32f, -1.15f}, {2.4f, 0.16f, 5.2f}, {.bevel = 0.02f, .texMetres = 2});
    bothSides([&](float s) {
        m.mesh(bed, chassis).box(sx(s, {1.21f, 1.34f, -1.15f}), {0.05f, 0.2f, 5.22f});
    });
    m.mesh(bed, chassis).box({0, 1.36f, -3.76f}, {2.44f, 0.2f, 0.05f});
    m.mesh(bed, chassis).box({0, 1.95f, 1.42f}, {2.3f, 1.1f, 0.06f}, {.bevel = 0.02f});  // headboard
    for (float x : {-0.8f, 0.0f, 0.8f}) m.mesh(bed, chrome).box({x, 1.95f, 1.38f}, {0.06f, 1.1f, 0.03f});

    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        bool left = i % 2 == 0;
        int wheel = m.node(
            names[i], -1,
            {{left ? -1.1f : 1.1f, 0.6f, i < 2 ? 2.4f : -2.4f}, turnY(left ? 180.0f : 0), Vec3::one()});
        MeshBuilder rubber, metal, dark;
        addTyre(rubber, 0.5f, 0.31f, 0.45f, 0.07f);
        addRim(metal, dark, {.radius = 0.31f, .width = 0.4f, .holes = 8, .nuts = 10});
        m.mesh(wheel, tyre).add(rubber.mesh, alongX());
        m.mesh(wheel, rim).add(metal.mesh, alongX());
        m.mesh(wheel, trim).add(dark.mesh, alongX());
    }

    // Lamps as nodes of their own: the prefab's lamp objects, with their lights, stand for them.
    bothSides([&](float s) {
        const char* side = s < 0 ? "L" : "R";
        int b = m.node(std::string("BrakeLight") + side, -1, {{0.9f * s, 1.0f, -3.77f}, {}, Vec3::one()});
        m.mesh(b, brake).box({0, 0, 0}, {0.36f, 0.18f, 0.04f}, {.bevel = 0.01f});
        int r = m.node(std::string("ReverseLight") + side, -1, {{0.55f * s, 1.0f, -3.77f}, {}, Vec3::one()});
        m.mesh(r, head).box({0, 0, 0}, {0.16f, 0.1f, 0.03f}, {.bevel = 0.008f});
        int g = m.node(std::string("Signal") + side, -1, {{1.2f * s, 1.55f, 3.72f}, {}, Vec3::one()});
        m.mesh(g, signal).box({0, 0, 0}, {0.12f, 0.16f, 0.1f}, {.bevel = 0.015f});
    });
    m.node("SlotRoof", -1, {{0, 3.34f, 2.75f}, {}, Vec3::one()});
    m.node("SlotHorn", -1, {{0, 3.4f, 3.25f}, {}, Vec3::one()});
    m.node("SlotGuard", -1, {{0, 0.95f, 3.9f}, {}, Vec3::one()});
    m.node("SlotExhaust", -1, {{1.05f, 2.3f, 1.57f}, {}, Vec3::one()});
    m.node("SlotStickerL", -1, {{-1.24f, 2.065f, 2.7f}, {}, Vec3::one()});
    m.node("SlotStickerR", -1, {{1.24f, 2.065f, 2.7f}, {}, Vec3::one()});
    m.node("SlotSteeringWheel", -1, {{-0.55f, 2.35f, 3.2f}, {}, Vec3::one()});
    m.node("Hitch", -1, {{0, 1.9f, -2.2f}, {}, Vec3::one()});
    return m;
}

// Slots: 0 Rubber, 1 Rim, 2 Dark. Nodes "Tyre0" ... "Tyre5" and "Rim0" ... "Rim5", each about
// the hub with its outer face towards +x: a left wheel's object turns it round.
ModelBuilder makeTruckWheels() {
    ModelBuilder m;
    int rubber = m.material(
        {.name = "Rubber", .color = {0.06f, 0.06f, 0.06f, 1}, .roughness = 0.9f, .texture = "tyre"});
    int rim =
        m.material({.name = "Rim", .color = {0.82f, 0.83f, 0.86f, 1}, .roughness = 0.1f, .metallic = 0.8f});
    int dark = m.material({.name = "Dark", .color = {0.1f, 0.1f, 0.11f, 1}, .roughness = 0.6f});
    struct TyreStyle {
        float radius, seat, width, shoulder;
    };
    const TyreStyle tyres[] = {{0.5f, 0.31f, 0.45f, 0.07f},    // road
                               {0.5f, 0.33f, 0.55f, 0.05f},    // wide, square shoulders
                               {0.53f, 0.32f, 0.5f, 0.11f},    // big, rounded: off the road
                               {0.49f, 0.31f, 0.42f, 0.09f},   // narrow
                               {0.51f, 0.34f, 0.48f, 0.06f},   // low profile
                               {0.54f, 0.33f, 0.58f, 0.13f}};  // fat and round-shouldered: sand and mud
    for (int i = 0; i < 6; ++i) {
        MeshBuilder b;
        addTyre(b, tyres[i].radius, tyres[i].seat, tyres[i].width, tyres[i].shoulder);
        m.mesh(m.node("Tyre" + std::to_string(i)), rubber).add(b.mesh, alongX());
    }
    const RimStyle rims[] = {{.radius = 0.31f, .holes = 8, .nuts = 10},                     // steel disc
                             {.radius = 0.38f, .width = 0.42f, .holes = 10, .nuts = 10},    // large disc
                             {.radius = 0.22f, .nuts = 6, .dish = 0.38f},                   // small, deep
                             {.radius = 0.3f, .spokes = 4, .nuts = 8},                      // four-spoke star
                             {.radius = 0.31f, .nuts = 0, .dome = true},                    // domed cap
                             {.radius = 0.35f, .width = 0.42f, .spokes = 10, .nuts = 10}};  // ten-spoke alloy
    for (int i = 0; i < 6; ++i) {
        MeshBuilder metal, shade;
        addRim(metal, shade, rims[i]);
        int node = m.node("Rim" + std::to_string(i));
        m.mesh(node, rim).add(metal.mesh, alongX());
        m.mesh(node, dark).add(shade.mesh, alongX());
    }
    return m;
}

}  // namespace tb::assetgen
