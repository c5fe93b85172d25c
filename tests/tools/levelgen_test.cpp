// The level generator: it replaces only the objects it owns in a hand-kept scene file, and one
// description gives the level scene and the level select the same levels in the same order.
#include <gtest/gtest.h>

#include <string>

#include "tools/levelgen/json_splice.h"
#include "tools/levelgen/levels.h"

namespace {

using tb::levelgen::Json;

const char* const kHandKept = R"({
  "materials": {"a": {"color": [1, 1, 1]}},
  "objects": [
    {"name": "Menu",   "note": "kept as written"},
    {
      "name": "Canvas",
      "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "{\"name\": \"Levels\"}"}]},
        {"name": "Levels", "children": [{"name": "Old"}]}
      ]
    },
    {"name": "Levels", "children": []}
  ]
})";

TEST(LevelgenSplice, ReplacesOnlyTheObjectAtThePathAndKeepsEveryOtherByte) {
    std::string out = tb::levelgen::replaceObject(kHandKept, "/Canvas/Levels", Json{{"name", "Levels"}, {"n", 2}});
    const std::string before(kHandKept);
    size_t at = before.find(R"({"name": "Levels", "children": [{"name": "Old"}]})");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.substr(0, at), before.substr(0, at));
    EXPECT_EQ(out.substr(at, 26), R"({"name": "Levels", "n": 2})");
    // The root's own "Levels" and the string that only looks like one are left alone.
    EXPECT_NE(out.find(R"({"name": "Levels", "children": []})"), std::string::npos);
    EXPECT_NE(out.find(R"("text": "{\"name\": \"Levels\"}")"), std::string::npos);
    EXPECT_EQ(Json::parse(out)["objects"][1]["children"][1], (Json{{"name", "Levels"}, {"n", 2}}));
}

TEST(LevelgenSplice, AMissingObjectIsAnErrorThatNamesIt) {
    for (const char* path : {"/Canvas/Nothing", "/Menu/Child", "/Nowhere"}) {
        try {
            tb::levelgen::findObject(kHandKept, path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(LevelgenFormat, LongValuesOpenUpAndEverythingReadsBack) {
    Json value = Json::parse(R"({"short": [1, 2.5, "x"], "long": [)" + std::string(40, ' ') +
                             R"("aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccccccc", {"k": "v"}],
                             "text": "a, b: c"})");
    std::string text = tb::levelgen::format(value, 0, 60);
    EXPECT_EQ(Json::parse(text), value);
    EXPECT_NE(text.find(R"("short": [1, 2.5, "x"])"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    \"aaaaaaaaaaaaaaaaaaaa\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("text": "a, b: c")"), std::string::npos) << "strings keep their own spacing";
}

// Two levels and the closing screen: the loader lists three layouts, the level select two of
// every table, and each level's references point into its own layout.
TEST(Levelgen, OneDescriptionGivesTheSceneAndTheSelectTheSameLevels) {
    tb::levelgen::Source src;
    src.description = Json::parse(R"({
      "trucks": ["kamyon0"],
      "levels": [
        {"name": "One", "place": "depot", "spawn": [0, 0, 0], "bay": [0, 20, 0], "cones": [[3, 10]]},
        {"name": "Two", "place": "port", "spawn": [0, 0, 0], "bay": [0, -20, 0], "minutes": 1,
         "drive": [{"at": [0, 0], "from": "bay", "gear": "R"}]}
      ],
      "end": {"name": "The end", "spawn": [0, 0, 0], "drive": "no bay"}
    })");
    src.bay = Json::parse(R"({"name": "Bay", "children": [{"name": "Marking"}, {"name": "Number",
        "position": [0, 0.6, 4.7], "components": [{"type": "Text3D", "text": "$P"}]},
        {"name": "Kerb", "position": [0, 0.45, 4.25]}]})");
    src.rigBay = src.bay;
    std::map<std::string, std::string> current = {
        {tb::levelgen::kParkingScene,
         R"({"objects": [{"name": "Loader"}, {"name": "Levels"}, {"name": "Canvas"}]})"},
        {tb::levelgen::kMenuScene, R"({"objects": [{"name": "Canvas", "children": [{"name": "LevelSelect"}]}]})"}};
    auto made = tb::levelgen::generate(src, current);

    Json scene = Json::parse(made.at(tb::levelgen::kParkingScene));
    EXPECT_EQ(scene["objects"][0]["components"][0]["Levels"],
              (Json{"/Levels/L0", "/Levels/L1", "/Levels/L2"}));
    const Json& layouts = scene["objects"][1]["children"];
    ASSERT_EQ(layouts.size(), 3u);
    std::string second = layouts[1].dump();
    EXPECT_EQ(second.find("/Levels/L0"), std::string::npos) << "level 2 points only into its own layout";
    EXPECT_NE(second.find(R"("text":"P2")"), std::string::npos);
    EXPECT_NE(second.find(R"("minutes":1)"), std::string::npos);
    EXPECT_NE(layouts[0].dump().find(R"("text":"Level 1 - One")"), std::string::npos);
    // The bay's kerb stops the truck's nose, and the tail of a truck that backs in: never across
    // the way in, where it would block the reverse levels.
    auto bayPart = [&](int level, const char* part) {
        for (const Json& o : layouts[level]["children"])
            if (o.value("name", "") == "Bay")
                for (const Json& c : o["children"])
                    if (c.value("name", "") == part) return c;
        return Json();
    };
    EXPECT_EQ(bayPart(0, "Kerb")["position"], (Json{0, 0.45, 4.25}));
    EXPECT_EQ(bayPart(1, "Kerb")["position"], (Json{0, 0.45, -4.25}));
    EXPECT_EQ(bayPart(1, "Number")["position"], (Json{0, 0.6, -4.7}));

    Json select = Json::parse(made.at(tb::levelgen::kMenuScene))["objects"][0]["children"][0];
    for (const char* table :
         {"Locks", "star1Level", "star2Level", "star3Level", "parTime", "bestTime", "pickedMarks"})
        EXPECT_EQ(select["components"][0][table].size(), 2u) << table;
    EXPECT_EQ(select["components"][1]["tiles"].size(), 2u);

    Json drives = Json::parse(made.at(tb::levelgen::kParkingDrives))["levels"];
    EXPECT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives["1"]["path"][0]["gear"], "R");
    EXPECT_EQ(drives["0"]["path"].back(), (Json{{"at", {0, 0}}, {"from", "bay"}, {"speed", 3}}));
    EXPECT_EQ(drives["2"]["none"], "no bay");

    // A par time written by the autopilot stays while the way is the same, and goes with it.
    current[tb::levelgen::kParkingDrives] = R"({"levels": {
        "0": {"par": 12.5, "path": [{"at": [0, -14], "from": "bay", "speed": 4}, {"at": [0, 0], "from": "bay", "speed": 3}]},
        "1": {"par": 30.0, "path": [{"at": [5, 5]}]}}})";
    drives = Json::parse(tb::levelgen::generate(src, current).at(tb::levelgen::kParkingDrives))["levels"];
    EXPECT_EQ(drives["0"]["par"], 12.5);
    EXPECT_FALSE(drives["1"].contains("par"));
    EXPECT_EQ(drives["1"]["path"][0]["gear"], "R");

    src.description["levels"][1].erase("spawn");
    try {
        tb::levelgen::generate(src, current);
        ADD_FAILURE() << "a level without a start";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("level 2 (\"Two\")"), std::string::npos) << e.what();
    }
}

}  // namespace
