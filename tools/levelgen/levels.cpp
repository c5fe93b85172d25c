/*
 * Turns the level descriptions into the text of the parking scene, the menu's level select and the
 * autopilot's drives. The source files are read first; then each level becomes one inactive object
 * tree, built from small helpers that return JSON for cones, cars, lamps and the like. While
 * pieces are placed, a rectangle grows around them, and the camera and the scenery are fitted to
 * it at the end. Objects refer to one another by path strings under "/Levels/L" and the index, so
 * a name and the strings that point at it must change together. The finished trees are spliced
 * into the scenes' current text, and recorded par times are carried over where the path is
 * unchanged.
 */
#include "tools/levelgen/levels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tb::levelgen {

// These paths are also the keys of the maps generate takes and returns. Both scenes must be in the
// map it is given; the drives may be missing.
const char* const kParkingScene = "scenes/Parking.json";
const char* const kMenuScene = "scenes/giris.json";
const char* const kParkingDrives = "drives/Parking.json";

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both failures name the file, since a parser's message alone would not tell which of the source
// files is at fault.
Json readJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Numbers as the files write them: whole ones without a fraction, others to the centimetre.
Json num(double v) {
    // Three decimals are kept: 1.23456 becomes 1.235, and 4.0 becomes the integer 4. A tiny
    // negative such as -0.0001 rounds to minus zero and comes out as plain 0. The limit of 1e9
    // keeps the cast well inside the integer's range; larger values stay floating point.
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e9) return Json(static_cast<long long>(r));
    return Json(r);
}
Json vec(double x, double y, double z) { return Json::array({num(x), num(y), num(z)}); }
Json rgba(double r, double g, double b, double a = 1) { return Json::array({num(r), num(g), num(b), num(a)}); }

// Makes trailing numbers of a description optional: a list that is too short, or a value that is
// no list, gives the fallback. An element that is there but is not a number still throws.
double at(const Json& list, size_t i, double fallback = 0) {
    return list.is_array() && i < list.size() ? list[i].get<double>() : fallback;
}

// Every "$L" in the strings of `value` becomes `layout` (the layout's path), "$P" the bay's sign.
void substitute(Json& value, const std::string& layout, const std::string& sign) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        // The search starts over after each replacement, so the text put in must not hold the
        // token itself, or the loop would not end. Only values are changed; an object's keys stay
        // as they are.
        for (size_t p; (p = s.find("$L")) != std::string::npos;) s.replace(p, 2, layout);
        for (size_t p; (p = s.find("$P")) != std::string::npos;) s.replace(p, 2, sign);
        value = s;
    } else if (value.is_structured()) {
        for (auto& v : value) substitute(v, layout, sign);
    }
}

// A field passed as null is left out of the object instead of being written as null.
Json object(const std::string& name, Json position = nullptr, Json rotation = nullptr, Json scale = nullptr) {
    Json o = {{"name", name}};
    if (!position.is_null()) o["position"] = position;
    if (!rotation.is_null()) o["rotation"] = rotation;
    if (!scale.is_null()) o["scale"] = scale;
    return o;
}
Json shape(const std::string& kind, const std::string& material, bool shadows = true) {
    Json r = {{"type", "MeshRenderer"}, {"shape", kind}, {"material", material}};
    if (!shadows) r["castShadows"] = false;
    return r;
}
Json model(const std::string& name, Json materials) {
    return {{"type", "MeshRenderer"}, {"model", name}, {"materials", std::move(materials)}};
}
// The centre's height is given apart from the size, so a box that stands on its object's origin
// needs half its height here: the cone's 0.4 with a height of 0.8 spans 0 to 0.8.
Json boxAt(double cy, double x, double y, double z) {
    return {{"type", "BoxCollider"}, {"center", vec(0, cy, 0)}, {"size", vec(x, y, z)}};
}
// Here y is the underside, not the centre: a fence of height 2.2 at y 0 is placed at 1.1. The size
// goes into the object's scale, which the mesh and the collider share, so the collider names no
// size.
Json solid(const std::string& name, double x, double y, double z, double yaw, double sx, double sy, double sz,
           const std::string& material) {
    Json o = object(name, vec(x, y + sy / 2, z), vec(0, yaw, 0), vec(sx, sy, sz));
    o["components"] = Json::array({shape("Box", material), {{"type", "BoxCollider"}}});
    return o;
}
// Ground surfaces and markings: unlike a solid, it has no collider and casts no shadow, and y is
// used as given.
Json flat(const std::string& name, double x, double y, double z, double yaw, double sx, double sz,
          const std::string& material) {
    Json o = object(name, vec(x, y, z), vec(0, yaw, 0), vec(sx, 1, sz));
    o["components"] = Json::array({shape("Plane", material, false)});
    return o;
}

// The pieces a level is made of; `L` is the layout's path, for the references inside it.
struct Pieces {
    std::string L;
    // One counter serves all stems, so the numbers run on across kinds, as in Cone0, Barrier1,
    // Cone2. Names stay distinct within a layout, which the path references depend on. Adding a
    // piece early shifts the numbers of those made after it.
    int counter = 0;
    std::string next(const std::string& stem) { return stem + std::to_string(counter++); }

    Json cone(double x, double z) {
        Json o = object(next("Cone"), vec(x, 0, z));
        o["components"] = Json::array({model("traffic_cone", {"park_Koni"}), boxAt(0.4, 0.5, 0.8, 0.5),
                                       {{"type", "CollisionItem"}, {"sistem", "/Wallet"}}});
        return o;
    }
    Json barrier(double x, double z, double yaw, int segments) {
        Json o = object(next("Barrier"), vec(x, 0, z), vec(0, yaw, 0));
        // One collider spans the whole row, so the truck meets a single obstacle however many
        // segments are drawn.
        o["components"] = Json::array(
            {boxAt(0.5, 2.0 * segments, 1.0, 0.4), {{"type", "CollisionItem"}, {"sistem", "/Wallet"}}});
        Json kids = Json::array();
        // Segments are 2 wide and centred on the barrier's origin: three of them stand at -2, 0
        // and 2, filling the collider's width of 6.
        for (int i = 0; i < segments; ++i) {
            Json s = object("Segment" + std::to_string(i), vec(-(segments - 1) + 2.0 * i, 0, 0));
            s["components"] = Json::array({model("barrier", {"park_Bariyer"})});
            kids.push_back(s);
        }
        o["children"] = kids;
        return o;
    }
    // A parked car that sounds its alarm when hit; shape picks the body and the paint.
    Json car(const std::string& name, double x, double z, double yaw, int kind, bool alarmLights = true) {
        // The two tables run in parallel: the row that picks the model also gives the width,
        // height and length of its collider. A new body needs an entry in both, and the 4 in the
        // index below changed to match.
        static const char* const kModels[] = {"parked_car", "parked_hatch", "parked_van", "parked_pickup"};
        static const double kSizes[][3] = {{1.9, 1.5, 4.4}, {1.8, 1.5, 3.7}, {2.0, 2.1, 4.9}, {2.0, 1.8, 5.2}};
        // A remainder in C++ keeps the sign of its left side, so 4 is added before the second one:
        // -1 gives 3, and the index stays within the tables.
        int s = ((kind % 4) + 4) % 4;
        std::string path = L + "/" + name;
        Json o = object(name, vec(x, 0, z), vec(0, yaw, 0));
        Json alarm = {{"type", "CollisionItemCar"}, {"AlarmDelay", 0.5}};
        // These paths name the lamp children made further down. Without lamps the list must be
        // empty, or it would point at objects that do not exist.
        alarm["AlarmLights"] = alarmLights ? Json::array({path + "/LampL", path + "/LampR"}) : Json::array();
        o["components"] = Json::array({boxAt(kSizes[s][1] / 2, kSizes[s][0], kSizes[s][1], kSizes[s][2]), alarm,
                                       {{"type", "AudioSource"}, {"clip", "level_car_alarm"}}});
        Json body = object("Body");
        // Kinds that share a body differ in paint: kind 0 is the first body in paint 0, kind 4 the
        // same body in paint (1 + 4) % 4 = 1, and kind 8 in paint 2.
        body["components"] = Json::array(
            {model(kModels[s], {"park_Araba" + std::to_string((kind / 4 + kind) % 4), "park_ArabaCam"})});
        Json kids = Json::array({body});
        if (alarmLights) {
            for (int side = -1; side <= 1; side += 2) {
                // The lamps sit just ahead of the body's front face, at half the length plus 0.05:
                // z 2.25 for the 4.4 long car. Their lights start at intensity 0.
                Json lamp = object(side < 0 ? "LampL" : "LampR", vec(0.7 * side, 0.6, kSizes[s][2] / 2 + 0.05));
                lamp["components"] = Json::array(
                    {{{"type", "Light"}, {"color", rgba(1, 0.6, 0.1)}, {"range", 6}, {"intensity", 0}}});
                kids.push_back(lamp);
            }
        }
        o["children"] = kids;
        return o;
    }
    // The stem "Lamp" and the child's name "Light" are what the night look searches for at the end
    // of layout; renaming either would leave the lamp out of its list.
    Json lamp(double x, double z) {
        Json o = object(next("Lamp"), vec(x, 0, z));
        o["components"] = Json::array({boxAt(2.5, 0.2, 5, 0.2)});
        Json post = object("Post");
        post["components"] = Json::array({model("lamp_post", {"park_Direk", "park_Lamba"})});
        Json light = object("Light", vec(0, 4.8, 0.4));
        light["components"] = Json::array(
            {{{"type", "Light"}, {"range", 14}, {"intensity", 0.6}, {"color", rgba(1, 0.93, 0.75)}}});
        o["children"] = Json::array({post, light});
        return o;
    }
    Json tree(double x, double z) {
        Json o = object(next("Tree"), vec(x, 0, z));
        o["components"] = Json::array({boxAt(1.5, 0.5, 3, 0.5)});
        Json trunk = object("Trunk", vec(0, 1.2, 0), nullptr, vec(0.35, 2.4, 0.35));
        trunk["components"] = Json::array({shape("Cylinder", "park_Govde")});
        Json crown = object("Crown", vec(0, 3.2, 0), nullptr, vec(2.4, 2.4, 2.4));
        crown["components"] = Json::array({shape("Sphere", "park_Agac")});
        o["children"] = Json::array({trunk, crown});
        return o;
    }
    // The height y is that of the underside, so stacks are made by passing multiples of 2.6, the
    // collider's height. Colours repeat after four.
    Json container(double x, double y, double z, double yaw, int colour) {
        Json o = object(next("Container"), vec(x, y, z), vec(0, yaw, 0));
        o["components"] = Json::array({model("container", {"park_Konteyner" + std::to_string(colour % 4)}),
                                       boxAt(1.3, 2.44, 2.6, 6.06)});
        return o;
    }
    Json prop(const std::string& stem, const std::string& modelName, const std::string& material, double x, double z,
              double yaw, double sx, double sy, double sz, bool counts) {
        Json o = object(next(stem), vec(x, 0, z), vec(0, yaw, 0));
        o["components"] = Json::array({model(modelName, {material}), boxAt(sy / 2, sx, sy, sz)});
        // The collider is there either way; this flag decides whether the prop also carries the
        // component that is tied to the wallet.
        if (counts) o["components"].push_back({{"type", "CollisionItem"}, {"sistem", "/Wallet"}});
        return o;
    }
};

// Where the truck drives in a level: the scenery of its place stays outside this rectangle.
struct Area {
    // The rectangle starts inside out, so the first add sets all four sides: add(5, 10, 8) gives x
    // from -3 to 13 and z from 2 to 18. Before any add the centre works out as 0, 0, but the width
    // and depth are negative.
    double x0 = 1e9, z0 = 1e9, x1 = -1e9, z1 = -1e9;
    void add(double x, double z, double margin) {
        x0 = std::min(x0, x - margin);
        x1 = std::max(x1, x + margin);
        z0 = std::min(z0, z - margin);
        z1 = std::max(z1, z + margin);
    }
    double cx() const { return (x0 + x1) / 2; }
    double cz() const { return (z0 + z1) / 2; }
};

// The ground, buildings and props of a place around the area a level is driven in.
Json placeScenery(const std::string& place, const Area& a, Pieces& p) {
    // The area must be final by now, as everything here is offset from its sides. The names go on
    // from the counter of the pieces the level has already placed.
    Json out = Json::array();
    const double w = a.x1 - a.x0, d = a.z1 - a.z0;
    // Spreads calls evenly from one end to the other, both included. The count is rounded down and
    // the spacing stretched to fit: 0 to 30 at step 14 gives two gaps, so 0, 15 and 30. A stretch
    // shorter than the step still gets its two ends.
    auto along = [](double from, double to, double step, auto&& fn) {
        int n = std::max(1, int((to - from) / step));
        for (int i = 0; i <= n; ++i) fn(from + (to - from) * i / n, i);
    };
    if (place == "depot") {
        out.push_back(flat("Yard", a.cx(), 0.01, a.cz(), 0, w + 24, d + 24, "park_Asfalt"));
        // Fences on both sides and a warehouse with loading docks at the far end.
        for (int side = -1; side <= 1; side += 2) {
            // The side is -1 for left and 1 for right. The fence stands 6 outside the area, and
            // taking 1.2 times the side off its x moves the kerb inward on both sides, to 4.8
            // outside.
            double x = side < 0 ? a.x0 - 6 : a.x1 + 6;
            out.push_back(solid(side < 0 ? "FenceL" : "FenceR", x, 0, a.cz(), 0, 0.15, 2.2, d + 12, "park_Cit"));
            out.push_back(solid(side < 0 ? "KerbL" : "KerbR", x - 1.2 * side, 0, a.cz(), 0, 0.4, 0.2, d + 8,
                                "park_Beton"));
        }
        // The hall is 12 deep and centred 12 beyond the area, so its front face lies at 6. The
        // doors end at that face, from 5.9 to 6, and the steps reach from 4.8 to 6. A width of at
        // least 24 keeps the docks, which reach 9.3 from the middle, on the wall.
        Json hall = solid("Warehouse", a.cx(), 0, a.z1 + 12, 0, std::max(24.0, w + 8), 9, 12, "park_Bina2");
        out.push_back(hall);
        for (int i = -1; i <= 1; ++i) {
            Json door = object("Dock" + std::to_string(i + 1), vec(a.cx() + i * 7, 2.1, a.z1 + 5.95), nullptr,
                               vec(4, 4, 0.1));
            door["components"] = Json::array({shape("Box", "park_Kapi")});
            out.push_back(door);
            out.push_back(solid("DockStep" + std::to_string(i + 1), a.cx() + i * 7, 0, a.z1 + 5.4, 0, 4.6, 1.2, 1.2,
                                "park_Beton"));
        }
        // Containers waiting by the fences, pallets and barrels by the hall.
        along(a.z0 + 4, a.z1 - 4, 14, [&](double z, int i) {
            // The left fence gets a container at each step, the right one at every second step and
            // in the next colour.
            out.push_back(p.container(a.x0 - 10, 0, z, 0, i));
            if (i % 2 == 0) out.push_back(p.container(a.x1 + 10, 0, z, 0, i + 1));
        });
        out.push_back(p.prop("Pallet", "pallet", "park_Palet", a.x1 - 2, a.z1 + 3.5, 0, 1.2, 1.1, 1.0, true));
        out.push_back(p.prop("Barrel", "barrel", "park_Varil", a.x0 + 2, a.z1 + 3.5, 0, 0.7, 1.0, 0.7, true));
        out.push_back(p.prop("Barrel", "barrel", "park_Varil", a.x0 + 3, a.z1 + 3.2, 0, 0.7, 1.0, 0.7, true));
        out.push_back(p.lamp(a.x0 - 3, a.z0 + d * 0.3));
        out.push_back(p.lamp(a.x1 + 3, a.z0 + d * 0.7));
        out.push_back(p.prop("Sign", "parking_sign", "park_Direk", a.x0 - 2.5, a.z0 + 3, 180, 0.2, 2.6, 0.2, true));
    } else if (place == "street") {
        out.push_back(flat("Road", a.cx(), 0.01, a.cz(), 0, w + 2, d + 30, "park_Yol"));
        for (int side = -1; side <= 1; side += 2) {
            std::string s = side < 0 ? "L" : "R";
            // All of a street side is measured outward from this edge. The kerb takes 0 to 0.3 and
            // the pavement 0.3 to 4.3. The shops are turned a quarter, so their depth of 9 runs
            // across the street, from 4 to 13, and the windows lie on their fronts at 3.9 to 4.
            // Moving one of these means moving the others.
            double edge = side < 0 ? a.x0 - 1 : a.x1 + 1;
            out.push_back(solid("Kerb" + s, edge + 0.15 * side, 0, a.cz(), 0, 0.3, 0.18, d + 30, "park_Beton"));
            Json walk = object("Pavement" + s, vec(edge + 2.3 * side, 0.08, a.cz()), nullptr, vec(4, 0.16, d + 30));
            walk["components"] = Json::array({shape("Box", "park_Kaldirim", false)});
            out.push_back(walk);
            // Shop fronts behind the pavement, each with a window and an awning of its own.
            int n = 0;
            // The spacing does not fall below 12 here, since the count is rounded down, and so
            // fronts 11.5 wide keep a gap between them. Heights go round 7, 9 and 11.
            along(a.z0 - 10, a.z1 + 10, 12, [&](double z, int i) {
                std::string id = s + std::to_string(n++);
                double x = edge + 8.5 * side;
                out.push_back(solid("Shop" + id, x, 0, z, side < 0 ? 90 : -90, 11.5, 7 + 2 * (i % 3), 9,
                                    i % 2 ? "park_Bina" : "park_Bina2"));
                Json window = object("Window" + id, vec(edge + 3.95 * side, 1.6, z), nullptr, vec(0.1, 2.2, 7));
                window["components"] = Json::array({shape("Box", "park_Vitrin")});
                out.push_back(window);
                Json awning = object("Awning" + id, vec(edge + 3.4 * side, 3.2, z), vec(0, 0, -12 * side), vec(1.2, 0.12, 8));
                awning["components"] = Json::array({shape("Box", "park_Tente" + std::to_string(i % 3))});
                out.push_back(awning);
            });
            along(a.z0, a.z1, 16, [&](double z, int i) {
                // Lamps take the even places, beside the kerb, and trees the odd ones, further in
                // on the pavement.
                out.push_back(i % 2 ? p.tree(edge + 3.4 * side, z) : p.lamp(edge + 1.0 * side, z));
            });
            out.push_back(p.prop("Sign", "parking_sign", "park_Direk", edge + 1.0 * side, a.z0 + 8, 180, 0.2, 2.6, 0.2,
                                 true));
        }
    } else {  // port
        out.push_back(flat("Quay", a.cx(), 0.01, a.cz(), 0, w + 30, d + 24, "park_Liman"));
        // The water beyond the quay's edge, with bollards along it.
        double edge = a.x1 + 15;
        // The quay is 30 wider than the area, so it ends 15 past it, at this edge. The water is 80
        // wide and centred 40 further out, so it begins where the quay stops.
        Json water = object("Water", vec(edge + 40, 0.02, a.cz()), nullptr, vec(80, 1, d + 200));
        water["components"] = Json::array({shape("Plane", "park_Su", false)});
        out.push_back(water);
        out.push_back(solid("QuayEdge", edge, 0, a.cz(), 0, 0.6, 0.3, d + 24, "park_Beton"));
        along(a.z0 - 8, a.z1 + 8, 10, [&](double z, int) {
            out.push_back(p.prop("Bollard", "bollard", "park_Bolard", edge - 1, z, 0, 0.5, 0.8, 0.5, true));
        });
        // Rails for the crane along the quay, the crane over them, and stacks of containers.
        for (int r = 0; r < 2; ++r) {
            // The rails lie 4 and 12 in from the edge, and the crane stands midway between them at
            // 8.
            Json rail = object("Rail" + std::to_string(r), vec(edge - 4 - r * 8, 0.06, a.cz()), nullptr,
                               vec(0.2, 0.12, d + 24));
            rail["components"] = Json::array({shape("Box", "park_Ray", false)});
            out.push_back(rail);
        }
        Json crane = object("Crane", vec(edge - 8, 0, a.z1 - d * 0.3));
        crane["components"] = Json::array({model("crane", {"park_Vinc", "park_Direk"}), boxAt(6, 12, 12, 2)});
        out.push_back(crane);
        along(a.z0, a.z1 + 6, 8, [&](double z, int i) {
            // Stacks go round one, two and three high; adding the height to the colour makes
            // neighbours in a stack differ.
            for (int h = 0; h < 1 + i % 3; ++h) out.push_back(p.container(a.x0 - 8, h * 2.6, z, 0, i + h));
        });
        // Turned by 90 degrees, these lie with their length of 6.06 across the area, so a spacing
        // of 8 leaves room between them.
        for (int i = 0; i < 3; ++i)
            for (int h = 0; h < 2; ++h) out.push_back(p.container(a.cx() - 8 + i * 8, h * 2.6, a.z1 + 14, 90, i + h));
        out.push_back(p.lamp(a.x0 - 3, a.cz()));
        out.push_back(p.lamp(edge - 2, a.z0 + 4));
        out.push_back(p.prop("Sign", "parking_sign", "park_Direk", a.x0 - 3, a.z0 + 3, 180, 0.2, 2.6, 0.2, true));
    }
    return out;
}

struct Pose {
    double x = 0, z = 0, yaw = 0;
};
// A place in a description is [x, z, yaw] in degrees; a yaw that is left out is 0.
Pose pose(const Json& j) { return {at(j, 0), at(j, 1), at(j, 2)}; }

// Whether the level's drive ends backing into the bay.
bool backsIn(const Json& level) {
    // Only the last step of the drive counts, and a step without a gear is taken as forward. A
    // drive given as text, or none at all, means nose first.
    const Json d = level.value("drive", Json());
    return d.is_array() && !d.empty() && d.back().value("gear", "D") == "R";
}

// Builds one level's tree. The name is required, and so is a spawn unless the level uses a
// hand-made layout. The order matters: pieces first, each widening the area; then the camera; then
// the scenery around the finished area; then the night look, which needs the lamps of both; and
// the substitution last, over all of it.
Json layout(const Source& src, const Json& level, int index, const std::vector<std::string>& trucks, bool isEnd) {
    const std::string name = level.at("name").get<std::string>();
    // The title's box holds one line of about this many characters.
    constexpr size_t kTitleChars = 48;
    // The 12 leaves room for the text put before the name: "Level 100 - " is exactly that long, so
    // 36 bytes remain for the name itself. The end layout is held to the same limit though it
    // shows its name alone.
    if (name.size() + 12 > kTitleChars)
        throw std::runtime_error("the name is too long for the title's one line (" + std::to_string(kTitleChars - 12) +
                                 " characters at most)");
    const std::string L = "/Levels/L" + std::to_string(index);
    // The default just fills the variable: sky and scenery are added further down for levels that
    // name a place themselves.
    const std::string place = level.value("place", "depot");
    Pieces p{L};
    Json objects = Json::array();
    Json components = Json::array();
    Area area;

    const bool handMade = level.contains("layout");
    // A hand-made layout brings its own components and objects, spawn points included; otherwise
    // one spawn and the loader that refers to it are made here.
    if (handMade) {
        auto it = src.layouts.find(level["layout"].get<std::string>());
        if (it == src.layouts.end()) throw std::runtime_error("no layout " + level["layout"].get<std::string>());
        for (const Json& c : it->second.at("components")) components.push_back(c);
        for (const Json& o : it->second.at("objects")) objects.push_back(o);
    } else {
        // The at() call throws when there is no spawn, and generate adds the level's number and
        // name to that error.
        Pose s = pose(level.at("spawn"));
        Json spawn = object("Spawn", vec(s.x, 0.05, s.z), vec(0, s.yaw, 0));
        objects.push_back(spawn);
        components.push_back({{"type", "VehicleLoader"}, {"Spawnyerler", Json::array({L + "/Spawn"})}});
    }
    // Runs for both kinds of layout, so a truck list in a hand-made file is overwritten by the one
    // from the descriptions.
    for (Json& c : components)
        if (c.value("type", "") == "VehicleLoader") c["Vehicle"] = trucks;
    if (level.contains("spawn")) {
        Pose s = pose(level["spawn"]);
        // Each piece the truck drives to or past adds itself with its own margin: 8 for the spawn,
        // 10 for the bay, 3 for a parked car.
        area.add(s.x, s.z, 8);
    }

    // The title, and the camera that looks down on the level.
    Json title = object("Title");
    title["components"] = Json::array({{{"type", "Image"},
                                        {"position", {640, 92}},
                                        {"size", {580, 32}},
                                        {"color", rgba(0.05, 0.06, 0.09, 0.6)}}});
    Json text = object("Text");
    // Titles count from 1 while paths count from 0: the level at "/Levels/L0" reads "Level 1 - "
    // and its name.
    text["components"] = Json::array({{{"type", "Text"},
                                       {"position", {640, 92}},
                                       {"size", {560, 30}},
                                       {"text", isEnd ? name : "Level " + std::to_string(index + 1) + " - " + name},
                                       {"fontSize", 22}}});
    title["children"] = Json::array({text});

    Json bay;
    if (level.contains("bay")) {
        Pose b = pose(level["bay"]);
        area.add(b.x, b.z, 10);
        bay = level.value("rig", false) ? src.rigBay : src.bay;
        // Only the children are taken from the bay's file; its name, position and rotation come
        // from the level. The new value is built in full before it is assigned, so reading the old
        // children inside it works.
        bay = Json{{"name", "Bay"}, {"position", vec(b.x, 0, b.z)}, {"rotation", vec(0, b.yaw, 0)},
                   {"children", bay.at("children")}};
        // A bay the truck backs into has its kerb at the back, where the tail stops, and not
        // across the way in; its number stands on the kerb.
        if (backsIn(level))
            for (Json& c : bay["children"]) {
                const std::string n = c.value("name", "");
                if (n != "Kerb" && n != "Number") continue;
                // Index 2 is z, along the bay's axis: a kerb at 6.5 moves to -6.5. The children
                // are this level's own copy, so the source bay stays as it was for the next level.
                c["position"][2] = num(-c["position"][2].get<double>());
                if (n == "Number") c["rotation"] = vec(0, 180, 0);
            }
    }
    // The end layout gets no rules, so it has no time limit and no bay to judge. For the others
    // the time defaults to 3 minutes, and the bay's file must have a child named "Marking" for the
    // path below.
    if (!isEnd) {
        Json rules = {{"type", "LevelRules"}, {"manager", "/Manager"}, {"minutes", level.value("minutes", 3)}};
        if (!bay.is_null()) rules["bay"] = L + "/Bay/Marking";
        // Each place its own sky: the depot's clear one, the street's warmer haze, the port's grey sea air.
        if (level.contains("place"))
            rules["sky"] = place == "street" ? "park_SkySokak" : place == "port" ? "park_SkyLiman" : "park_Sky";
        components.push_back(rules);
    }

    for (const Json& c : level.value("cones", Json::array())) objects.push_back(p.cone(at(c, 0), at(c, 1)));
    // The fourth number is the count of segments, 3 when left out. Cones and barriers do not widen
    // the area, so one far outside the other pieces may end up among the scenery.
    for (const Json& b : level.value("barriers", Json::array()))
        objects.push_back(p.barrier(at(b, 0), at(b, 1), at(b, 2), int(at(b, 3, 3))));
    int car = 0;
    for (const Json& c : level.value("cars", Json::array())) {
        // Cars are numbered by their own count in the order listed, so Car0 is the first in the
        // description whatever else is placed.
        objects.push_back(p.car("Car" + std::to_string(car++), at(c, 0), at(c, 1), at(c, 2), int(at(c, 3))));
        area.add(at(c, 0), at(c, 1), 3);
    }

    if (level.contains("route")) {
        Pose s = pose(level.at("spawn"));
        // The unit vector the truck faces: yaw 0 is along z and yaw 90 along x. From a spawn at 0,
        // -20 with yaw 0 the trigger stands 10 ahead at 0, -10 and the arrow 4 ahead at 0, -16.
        double fx = std::sin(s.yaw * kPi / 180), fz = std::cos(s.yaw * kPi / 180);
        Json start = object("RouteStart", vec(s.x + 10 * fx, 1.6, s.z + 10 * fz), vec(0, s.yaw, 0));
        start["components"] = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(7, 3, 8)}},
                                            {{"type", "TrailerCamera"},
                                             {"cameraIndex", 4},
                                             {"helpArrow", L + "/HelpArrow"},
                                             {"checkPoints", L + "/Route/CP1"}}});
        objects.push_back(start);
        Json arrow = object("HelpArrow", vec(s.x + 4 * fx, 0.03, s.z + 4 * fz), vec(0, s.yaw, 0), vec(1.2, 1, 5));
        arrow["components"] = Json::array({shape("Plane", "park_Ok", false)});
        objects.push_back(arrow);
        Json route = object("Route");
        Json list = Json::array(), points = Json::array();
        int n = 0;
        for (const Json& c : level["route"]) {
            // Counting starts at 1 because the trigger at the start refers to "CP1" as the first
            // checkpoint. The order of the description becomes the order of the manager's list.
            std::string cp = "CP" + std::to_string(++n);
            list.push_back(L + "/Route/" + cp);
            Json o = object(cp, vec(at(c, 0), 1, at(c, 1)));
            o["components"] = Json::array(
                {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(4, 1, 4)}}, {{"type", "Checkpoint"}}});
            Json post = object("Post", vec(0, 0, 0), nullptr, vec(4, 1, 4));
            post["components"] = Json::array({shape("Cylinder", "park_Nokta")});
            o["children"] = Json::array({post});
            points.push_back(o);
            area.add(at(c, 0), at(c, 1), 6);
        }
        route["components"] = Json::array({{{"type", "CheckpointManager"}, {"checkpoints", list}}});
        route["children"] = points;
        objects.push_back(route);
    }
    if (level.contains("toll")) {
        Pose t = pose(level["toll"]);
        Json toll = object("Toll", vec(t.x, 1.7, t.z), vec(0, t.yaw, 0));
        // The sensor's sound path leads back to this same object, which carries the audio source.
        toll["components"] = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(4.4, 3, 1.2)}},
                                          {{"type", "sensorhgs"}, {"para", "/Wallet"}, {"ses", L + "/Toll"}},
                                          {{"type", "AudioSource"}, {"clip", "garage_toll"}}});
        Json booth = object("Booth", vec(3.9, 0, 0), nullptr, vec(1.6, 3, 2.2));
        booth["components"] = Json::array({shape("Box", "park_Gise")});
        Json roof = object("Roof", vec(0, 2.9, 0), nullptr, vec(10, 0.3, 3));
        roof["components"] = Json::array({shape("Box", "park_Beton")});
        Json sign = object("Sign", vec(0, 3.6, 0));
        sign["components"] = Json::array(
            {{{"type", "Text3D"}, {"text", "TOLL 150"}, {"color", rgba(1, 1, 1)}, {"characterSize", 0.2}}});
        toll["children"] = Json::array({booth, roof, sign});
        objects.push_back(toll);
        // The unit vector to the gate's right: at yaw 0 it is 1, 0 and at yaw 90 it is 0, -1. The
        // posts are objects of the layout, not children of the toll, so their places 2.9 to each
        // side are turned by hand here.
        double rx = std::cos(t.yaw * kPi / 180), rz = -std::sin(t.yaw * kPi / 180);
        for (int side = -1; side <= 1; side += 2) {
            Json post = solid(side < 0 ? "TollPostL" : "TollPostR", t.x + 2.9 * side * rx, 0, t.z + 2.9 * side * rz,
                              t.yaw, 0.7, 3, 0.7, "park_Beton");
            post["components"].push_back({{"type", "CollisionItem"}, {"sistem", "/Wallet"}});
            objects.push_back(post);
        }
        area.add(t.x, t.z, 6);
    }
    if (level.contains("fuel")) {
        Pose f = pose(level["fuel"]);
        Json fuel = object("Fuel", vec(f.x, 1.9, f.z), vec(0, f.yaw, 0));
        // The station refers to its menu by path, and the menu's buttons refer back to the
        // station; "cash" leads to the audio source on this object. Renaming "Fuel" or "FuelMenu"
        // means changing all of these.
        fuel["components"] = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(5, 3.4, 9)}},
                                          {{"type", "FuelStation"},
                                           {"fuelmenu", L + "/FuelMenu"},
                                           {"cash", L + "/Fuel"},
                                           {"totalMoneyKey", "Coins"}},
                                          {{"type", "AudioSource"}, {"clip", "garage_cash"}}});
        Json pump = object("Pump", vec(2.9, -0.2, 0), nullptr, vec(0.8, 2.4, 1));
        pump["components"] = Json::array({shape("Box", "park_Pompa")});
        Json canopy = object("Canopy", vec(0, 3.6, 0), nullptr, vec(7, 0.3, 10));
        canopy["components"] = Json::array({shape("Box", "park_Beyaz")});
        Json sign = object("Sign", vec(0, 4.4, 0));
        sign["components"] = Json::array(
            {{{"type", "Text3D"}, {"text", "FUEL"}, {"color", rgba(1, 0.9, 0.3)}, {"characterSize", 0.25}}});
        // The station's own menu: its buttons buy from this station.
        Json menu = object("FuelMenu");
        // The menu begins hidden. It is placed beside the station in the layout, not under it, as
        // the paths expect.
        menu["active"] = false;
        menu["components"] = Json::array({{{"type", "Image"},
                                           {"position", {640, 200}},
                                           {"size", {560, 150}},
                                           {"sprite", "panel"},
                                           {"color", rgba(0.13, 0.16, 0.22, 0.92)}}});
        Json items = Json::array({{{"name", "Title"},
                                   {"components",
                                    {{{"type", "Text"},
                                      {"position", {640, 150}},
                                      {"size", {520, 34}},
                                      {"text", "Fuel station"},
                                      {"fontSize", 26},
                                      {"color", rgba(1.0, 0.84, 0.25)}}}}}});
        // Each row holds the button's name, its label and the operation it calls on the station.
        // The label is plain text, so changing it changes no price.
        const char* sizes[][3] = {{"Small", "20 L - 100 $", "bir"}, {"Medium", "100 L - 200 $", "iki"},
                                  {"Large", "100 L - 400 $", "uc"}};
        // The buttons are 160 wide and 170 apart, at 470, 640 and 810, which centres the row on
        // the panel at 640.
        for (int i = 0; i < 3; ++i)
            items.push_back({{"name", sizes[i][0]},
                             {"components",
                              {{{"type", "Button"},
                                {"position", {470 + 170 * i, 205}},
                                {"size", {160, 48}},
                                {"label", sizes[i][1]},
                                {"onClick", {{{"target", L + "/Fuel"}, {"component", "FuelStation"}, {"op", sizes[i][2]}}}}}}}});
        menu["children"] = items;
        fuel["children"] = Json::array({pump, canopy, sign});
        objects.push_back(menu);
        objects.push_back(fuel);
        area.add(f.x, f.z, 6);
    }
    if (level.contains("gift")) {
        Pose g = pose(level["gift"]);
        Json gift = object("Gift", vec(g.x, 0, g.z));
        // The trigger's component is given two children that both start inactive, the box and the
        // notice. "Look" is what the player sees meanwhile, and it has no collider of its own.
        gift["components"] = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(4, 3, 4)}},
                                          {{"type", "GiftPickup"},
                                           {"gift", L + "/Gift/Box"},
                                           {"notice", L + "/Gift/Notice"}}});
        // The cash gift pays when its object wakes; the balance it prints is kept out of sight.
        Json boxObj = object("Box");
        boxObj["active"] = false;
        boxObj["components"] = Json::array(
            {{{"type", "rastgele"}, {"totalMoneyKey", "Coins"}, {"totalMoneyText", L + "/Gift/Box/Balance"}}});
        Json balance = object("Balance");
        balance["active"] = false;
        balance["components"] = Json::array({{{"type", "Text"}, {"text", ""}}});
        boxObj["children"] = Json::array({balance});
        Json look = object("Look", vec(0, 0.6, 0), vec(0, 45, 0), vec(1.2, 1.2, 1.2));
        look["components"] = Json::array({shape("Box", "park_Hediye")});
        Json notice = object("Notice");
        notice["active"] = false;
        notice["components"] = Json::array({{{"type", "Text"},
                                             {"position", {640, 140}},
                                             {"size", {400, 34}},
                                             {"text", ""},
                                             {"fontSize", 26},
                                             {"color", rgba(1.0, 0.84, 0.25)}}});
        gift["children"] = Json::array({boxObj, look, notice});
        objects.push_back(gift);
        area.add(g.x, g.z, 5);
    }
    int lane = 0;
    for (const Json& t : level.value("traffic", Json::array())) {
        std::string id = std::to_string(lane++);
        Json path = object("Lane" + id);
        Json points = Json::array(), refs = Json::array();
        int n = 0;
        for (const Json& q : t.at("path")) {
            std::string pn = "P" + std::to_string(n++);
            // The points are objects of their own, so the mover can list them by path; each one
            // widens the area by 2 so that the scenery keeps off the lane.
            points.push_back(object(pn, vec(at(q, 0), 0, at(q, 1))));
            refs.push_back(L + "/Lane" + id + "/" + pn);
            area.add(at(q, 0), at(q, 1), 2);
        }
        path["children"] = points;
        objects.push_back(path);
        // An empty path throws here, since a mover needs a first point to start from.
        const Json& first = t.at("path").at(0);
        // Built as a parked car without lamps, then changed: it starts at the first point with yaw
        // 0, and the shape defaults to the first body.
        Json mover = p.car("Traffic" + id, at(first, 0), at(first, 1), 0, t.value("shape", 0), false);
        // Moving traffic counts a hit as an obstacle does, not as a parked car's alarm.
        for (Json& c : mover["components"])
            if (c["type"] == "CollisionItemCar") c = {{"type", "CollisionItem"}, {"sistem", "/Wallet"}};
        Json body = {{"type", "Rigidbody"}, {"isKinematic", true}};
        // Makes the mover a kinematic body, placed ahead of its collider and the rest.
        mover["components"].insert(mover["components"].begin(), body);
        mover["components"].push_back({{"type", "TrafficPath"}, {"points", refs}, {"speed", t.value("speed", 5.0)}});
        objects.push_back(mover);
    }

    // A hand-made layout says where it is driven; the generated ones are measured.
    if (level.contains("area")) {
        // Given as two opposite corners, [x, z, x, z], in either order, since add sorts out the
        // smaller and the larger. The reset throws away what was measured so far, so this
        // rectangle alone decides the camera and the scenery.
        const Json& a = level["area"];
        area = Area{};
        area.add(at(a, 0), at(a, 1), 0);
        area.add(at(a, 2), at(a, 3), 0);
    }

    Json camera = object("TopCam");
    {
        double cx = area.cx(), cz = area.cz();
        // Four fifths of the longer side, held between 34 and 90: an area of 50 by 70 gives 56,
        // one of 30 by 30 would give 24 and gets 34, and one 120 long gets 90.
        double height = std::clamp(std::max(area.x1 - area.x0, area.z1 - area.z0) * 0.8, 34.0, 90.0);
        if (level.contains("camera")) {
            // The level's own camera is [x, height, z], and its height is not held to those
            // limits.
            cx = at(level["camera"], 0);
            height = at(level["camera"], 1);
            cz = at(level["camera"], 2);
        }
        camera["position"] = vec(cx, height, cz);
        camera["rotation"] = vec(90, 0, 0);
        camera["components"] = Json::array({{{"type", "Camera"}, {"fieldOfView", 60}, {"depth", 1}}});
    }

    Json children = Json::array();
    // The spawn points first, as every layout has them.
    for (const Json& o : objects)
        if (o.value("name", "").rfind("Spawn", 0) == 0) children.push_back(o);
    children.push_back(title);
    children.push_back(camera);
    if (!bay.is_null()) children.push_back(bay);
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test. It is the exact opposite of the one above, so each object is listed once.
    for (const Json& o : objects)
        if (o.value("name", "").rfind("Spawn", 0) != 0) children.push_back(o);
    // Has to follow everything that widens or replaces the area. Scenery is not measured itself,
    // so it cannot push the camera away.
    if (level.contains("place"))
        for (Json& o : placeScenery(place, area, p)) children.push_back(std::move(o));

    if (level.value("night", false)) {
        // Every lamp of the layout, its own and its place's, burns brighter at night.
        Json lamps = Json::array();
        // Looks at the layout's direct children only, so the lamps on parked cars are not among
        // them, being one level deeper. The scenery must already be in the list for its lamps to
        // be found.
        for (const Json& o : children)
            if (o.value("name", "").rfind("Lamp", 0) == 0)
                lamps.push_back(L + "/" + o["name"].get<std::string>() + "/Light");
        components.push_back({{"type", "NightLook"}, {"sky", "park_Gece"}, {"sun", "/Sun"}, {"lamps", lamps}});
    }

    Json out = {{"name", "L" + std::to_string(index)}, {"active", false}, {"components", components},
                {"children", children}};
    // Done last so that hand-made layouts and the bay's file can use the tokens anywhere in the
    // tree: the level at index 2 gets "/Levels/L2" for its path and "P3" for its sign.
    substitute(out, L, "P" + std::to_string(index + 1));
    return out;
}

// One tile of the level select, at its slot on the page.
Json tile(int index, int slot) {
    // Four tiles to a row, 150 apart both ways: slot 5 is the second tile of the second row, at
    // 580, 365.
    const double x = 430 + 150 * (slot % 4), y = 215 + 150 * (slot / 4);
    const std::string T = "/Canvas/LevelSelect/Level" + std::to_string(index);
    // A square image; without a sprite the key is left out, and the colour alone describes it.
    auto image = [](double px, double py, double s, const char* sprite, Json colour) {
        Json c = {{"type", "Image"}, {"position", {num(px), num(py)}}, {"size", {num(s), num(s)}}};
        if (sprite) c["sprite"] = sprite;
        c["color"] = colour;
        return c;
    };
    const Json gold = rgba(1.0, 0.84, 0.25);
    Json kids = Json::array();
    kids.push_back({{"name", "Card"}, {"components", {image(x, y, 138, "panel", rgba(0.13, 0.16, 0.22, 0.92))}}});
    // The names of these children are looked up by levelSelect's tables, so each one used there
    // must exist in every tile. Marks and stars start inactive.
    kids.push_back({{"name", "Picked"}, {"active", false}, {"components", {image(x, y, 148, "frame", gold)}}});
    // The label counts from 1, but the argument passed to the operation is the index from 0.
    kids.push_back({{"name", "Pick"},
                    {"components",
                     {{{"type", "Button"},
                       {"position", {num(x), num(y - 30)}},
                       {"size", {120, 52}},
                       {"label", "Level " + std::to_string(index + 1)},
                       {"onClick",
                        {{{"target", "/Canvas/LevelSelect"},
                          {"component", "LevelSelect"},
                          {"op", "SelectLevel"},
                          {"arg", index}}}}}}}});
    kids.push_back({{"name", "BestTime"},
                    {"components",
                     {{{"type", "Text"},
                       {"position", {num(x), num(y + 4)}},
                       {"size", {120, 26}},
                       {"text", "00:00"},
                       {"fontSize", 20},
                       {"color", rgba(0.78, 0.82, 0.9)}}}}});
    // The level's par time, written by the level select from the drives.
    kids.push_back({{"name", "ParTime"},
                    {"components",
                     {{{"type", "Text"},
                       {"position", {num(x), num(y + 57)}},
                       {"size", {120, 18}},
                       {"text", ""},
                       {"fontSize", 14},
                       {"color", rgba(0.6, 0.85, 1.0)}}}}});
    // The three stars are centred under the tile at -40, 0 and 40, and named from 1 to match the
    // tables.
    for (int s = 0; s < 3; ++s)
        kids.push_back({{"name", "Star" + std::to_string(s + 1)},
                        {"active", false},
                        {"components", {image(x - 40 + 40 * s, y + 34, 30, "star", gold)}}});
    kids.push_back({{"name", "Lock"},
                    {"components", {image(x, y, 138, nullptr, rgba(0.09, 0.1, 0.14))}},
                    {"children",
                     {{{"name", "Icon"}, {"components", {image(x, y - 8, 48, "lock", rgba(0.85, 0.87, 0.92))}}}}}});
    (void)T;
    return {{"name", "Level" + std::to_string(index)}, {"children", kids}};
}

// The count is that of the real levels; the end layout gets no tile.
Json levelSelect(int count) {
    const std::string S = "/Canvas/LevelSelect";
    // Entry i of each table belongs to level i, so the tables all have the same length and order,
    // and a level's index serves for every one of them.
    auto table = [&](const std::string& child) {
        Json t = Json::array();
        for (int i = 0; i < count; ++i) t.push_back(S + "/Level" + std::to_string(i) + "/" + child);
        return t;
    };
    Json tiles = Json::array();
    for (int i = 0; i < count; ++i) tiles.push_back(S + "/Level" + std::to_string(i));
    Json components = Json::array(
        {{{"type", "LevelSelect"},
          {"Locks", table("Lock")},
          {"star1Level", table("Star1")},
          {"star2Level", table("Star2")},
          {"star3Level", table("Star3")},
          {"bestTime", table("BestTime")},
          {"parTime", table("ParTime")},
          {"loading", "/Canvas/Loading"},
          {"pickedMarks", table("Picked")}},
         {{"type", "LevelPages"},
          {"tiles", tiles},
          {"perPage", 8},
          {"label", S + "/Page"},
          {"previous", S + "/Previous"},
          {"next", S + "/Next"}}});
    Json kids = Json::array();
    kids.push_back({{"name", "Title"},
                    {"components",
                     {{{"type", "Text"},
                       {"position", {655, 130}},
                       {"size", {400, 34}},
                       {"text", "Choose a level"},
                       {"fontSize", 28},
                       {"color", rgba(1.0, 0.84, 0.25)}}}}});
    // Tiles of different pages share places: level 8 sits where level 0 does. The 8 has to stay
    // equal to "perPage" above, and it fills the tile grid's two rows of four.
    for (int i = 0; i < count; ++i) kids.push_back(tile(i, i % 8));
    // Both arrows call the page component on the level select itself and differ in place, label
    // and operation.
    auto pager = [&](const char* name, double x, const char* label, const char* op) {
        return Json{{"name", name},
                    {"components",
                     {{{"type", "Button"},
                       {"position", {num(x), 290}},
                       {"size", {44, 96}},
                       {"label", label},
                       {"onClick", {{{"target", S}, {"component", "LevelPages"}, {"op", op}}}}}}}};
    };
    kids.push_back(pager("Previous", 328, "<", "PreviousPage"));
    kids.push_back(pager("Next", 982, ">", "NextPage"));
    kids.push_back({{"name", "Page"},
                    {"components",
                     {{{"type", "Text"},
                       {"position", {655, 458}},
                       {"size", {300, 28}},
                       {"text", ""},
                       {"fontSize", 20},
                       {"color", rgba(0.78, 0.82, 0.9)}}}}});
    // One press makes two calls, listed in this order: the level is selected first, then the menu
    // loads the parking scene.
    kids.push_back({{"name", "Play"},
                    {"components",
                     {{{"type", "Button"},
                       {"position", {1140, 600}},
                       {"size", {200, 64}},
                       {"label", "Play"},
                       {"onClick",
                        {{{"target", S}, {"component", "LevelSelect"}, {"op", "SelectLevelNow"}},
                         {{"target", "/Menu"}, {"component", "MainMenu"}, {"op", "LoadLevel"}, {"arg", "Parking"}}}}}}}});
    return {{"name", "LevelSelect"}, {"components", components}, {"children", kids}};
}

// The way the autopilot drives a level: the level's own "drive" when it gives one; else through
// its checkpoints, toll and fuel station in the order they lie from the start, then in along the
// bay's axis, nose first. A text instead says why the level has none.
Json drive(const Json& level) {
    if (level.contains("drive")) {
        const Json& d = level["drive"];
        // A text ends up under "none" and a list under "path", so a reader of the drives can tell
        // the two apart by the key.
        if (d.is_string()) return {{"none", d}};
        return {{"path", d}};
    }
    // A level with neither gives the autopilot nowhere to go. The message names the level itself,
    // as this is called outside the wrapper in generate that adds the name to layout errors.
    if (!level.contains("bay")) throw std::runtime_error(level.value("name", "?") + ": no bay and no drive");
    Pose s = pose(level.at("spawn"));
    struct Stop {
        double distance;
        Json pose;
    };
    std::vector<Stop> stops;
    // Notes a stop with its straight distance from the spawn, and copies the extra fields, such as
    // speed and wait, next to its place.
    auto stop = [&](double x, double z, Json extra) {
        Json p = {{"at", Json::array({num(x), num(z)})}};
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        stops.push_back({std::hypot(x - s.x, z - s.z), p});
    };
    for (const Json& c : level.value("route", Json::array())) stop(at(c, 0), at(c, 1), {{"speed", 5}});
    if (level.contains("toll")) stop(at(level["toll"], 0), at(level["toll"], 1), {{"speed", 4}});
    if (level.contains("fuel")) stop(at(level["fuel"], 0), at(level["fuel"], 1), {{"speed", 3}, {"wait", 1}});
    // A toll at 12, a checkpoint at 20 and fuel at 30 are driven in that order, though they were
    // added as checkpoint, toll, fuel. Equal distances keep the order in which they were added.
    // Checkpoints are sorted like the rest, so a route that turns back towards the spawn needs a
    // "drive" of its own to keep its listed order.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.distance < b.distance; });
    Json path = Json::array();
    for (const Stop& st : stops) path.push_back(st.pose);
    // The last two points are given from the bay, not from the world: first 14 short of its centre
    // on the axis, to line up, then the centre itself at a lower speed.
    path.push_back({{"at", Json::array({0, -14})}, {"from", "bay"}, {"speed", 4}});
    path.push_back({{"at", Json::array({0, 0})}, {"from", "bay"}, {"speed", 3}});
    return {{"path", path}};
}

}  // namespace

Source readSource(const fs::path& dir) {
    Source s;
    s.description = readJson(dir / "levels.json");
    s.bay = readJson(dir / "bay.json");
    s.rigBay = readJson(dir / "bay_rig.json");
    // Several levels may share a layout; its file is read once and kept under its name without the
    // extension, which is how layout looks it up.
    auto want = [&](const Json& level) {
        if (level.contains("layout")) {
            std::string name = level["layout"].get<std::string>();
            if (!s.layouts.count(name)) s.layouts[name] = readJson(dir / "layouts" / (name + ".json"));
        }
    };
    for (const Json& level : s.description.at("levels")) want(level);
    want(s.description.at("end"));
    return s;
}

// Works on text alone: it takes the files' current contents and returns the new ones, leaving the
// writing to the caller. Any fault throws before a result is returned, so a caller never gets half
// of the files.
std::map<std::string, std::string> generate(const Source& src, const std::map<std::string, std::string>& current) {
    const Json& levels = src.description.at("levels");
    std::vector<std::string> trucks = src.description.at("trucks").get<std::vector<std::string>>();
    const int count = int(levels.size());

    Json children = Json::array();
    Json table = Json::array();
    // A fault in a description names its level.
    auto made = [&](const Json& level, int index, bool isEnd) {
        try {
            return layout(src, level, index, trucks, isEnd);
        } catch (const std::exception& e) {
            throw std::runtime_error("level " + std::to_string(index + 1) + " (\"" + level.value("name", "") +
                                     "\"): " + e.what());
        }
    };
    for (int i = 0; i < count; ++i) children.push_back(made(levels[i], i, false));
    // The end layout takes the index after the last level: with 5 levels it is "L5", behind L0 to
    // L4. That is why the loops over layouts and drives run up to and including the count.
    children.push_back(made(src.description.at("end"), count, true));
    for (int i = 0; i <= count; ++i) table.push_back("/Levels/L" + std::to_string(i));

    // The trailer waits at the hook-up level that names it; the first such level has it.
    Json trailer;
    for (int i = 0; i < count && trailer.is_null(); ++i)
        if (levels[i].contains("trailer")) {
            // A copy, so filling in the path does not touch the source. The tokens take the path
            // of the level that holds the trailer, and a sign token would become empty.
            trailer = levels[i]["trailer"];
            substitute(trailer, "/Levels/L" + std::to_string(i), "");
        }

    std::map<std::string, std::string> out;
    // Throws when the scene is not in the map, as there is then no text to splice into.
    std::string parking = current.at(kParkingScene);
    // Each replacement works on the result of the one before, because a new length shifts the
    // offsets of all that follows; the path is searched afresh each time.
    parking = replaceObject(parking, "/Levels", {{"name", "Levels"}, {"children", children}});
    parking = replaceObject(
        parking, "/Loader",
        {{"name", "Loader"}, {"components", Json::array({{{"type", "LevelLoader"}, {"Levels", table}}})}});
    // Without a trailer in any level, the object already in the scene stays as it is.
    if (!trailer.is_null()) parking = replaceObject(parking, "/Dorse", trailer);
    out[kParkingScene] = parking;
    out[kMenuScene] = replaceObject(current.at(kMenuScene), "/Canvas/LevelSelect", levelSelect(count));

    // A par time the autopilot wrote (truckbay prove --write) stays while its level's way does.
    Json before = Json::object();
    if (auto it = current.find(kParkingDrives); it != current.end()) {
        try {
            // A file that parses but has no "levels" counts as having no par times.
            before = Json::parse(it->second).value("levels", Json::object());
        } catch (const std::exception&) {
            before = Json::object();  // a damaged file is written anew
        }
    }
    Json drives = Json::object();
    for (int i = 0; i <= count; ++i) {
        std::string key = std::to_string(i);
        Json made = drive(i < count ? levels[i] : src.description.at("end"));
        // When the key is missing the reference binds to an empty temporary, which C++ keeps alive
        // for as long as the reference.
        const Json& old = before.contains(key) ? before[key] : Json();
        // The whole path is compared, speeds included: changing one step from speed 4 to 5 drops
        // the par time, as it was measured on another drive. Entries with "none" have no path and
        // so keep no par.
        if (old.is_object() && old.contains("par") && made.contains("path") && old.value("path", Json()) == made["path"])
            made = Json{{"par", old["par"]}, {"path", made["path"]}};
        drives[key] = made;
    }
    // The drives are written in full from column 0, unlike the scenes, so nothing added to that
    // file by hand survives except a par time that still fits.
    out[kParkingDrives] = format(Json{{"levels", drives}}, 0) + "\n";
    return out;
}

}  // namespace tb::levelgen
