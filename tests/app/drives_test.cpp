// Drive files: what the reader refuses, what `truckbay check` finds wrong with a drive against
// the real level scene, and the par times written back into the author's own layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/drive_check.h"
#include "game/common/drive.h"

namespace fs = std::filesystem;

namespace {

// One text the reader must refuse. The name becomes part of the test's name, so it is limited to
// letters, digits and underscores, and the message is compared whole.
struct Refusal {
    const char* name;
    const char* text;
    const char* message;
};

class DriveFileRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(DriveFileRefused, WithAMessageNamingThePlace) {
    try {
        // If the text is accepted, the next line fails the test. Only a std::runtime_error is
        // caught here, so an exception of an unrelated type also counts as a failure.
        game::parseDrives(GetParam().text, "d.json");
        FAIL() << "read without complaint";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Poses are counted from 1 in the messages while levels keep their key, so the first pose of level
// "0" is "level 0, pose 1". In the broken_json case the text is 11 characters long, so its end is
// reported at column 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFileRefused,
    ::testing::Values(Refusal{"no_levels", R"({})", "d.json: no \"levels\" object"},
                      Refusal{"bad_gear", R"({"levels": {"0": {"path": [{"at": [0, 1], "gear": "N"}]}}})",
                              "d.json: level 0, pose 1: \"gear\" is \"D\" or \"R\", found N"},
                      Refusal{"at_of_three", R"({"levels": {"0": {"path": [{"at": [0, 1, 2]}]}}})",
                              "d.json: level 0, pose 1: \"at\" is [x, z]"},
                      Refusal{"no_at", R"({"levels": {"0": {"path": [{"gear": "R"}]}}})",
                              "d.json: level 0, pose 1: a pose needs \"at\""},
                      Refusal{"negative_speed",
                              R"({"levels": {"0": {"path": [{"at": [0, 1], "speed": -2}]}}})",
                              "d.json: level 0, pose 1: \"speed\" is a positive number"},
                      Refusal{"unknown_key",
                              R"({"levels": {"0": {"path": [{"at": [0, 1], "heading": 90}]}}})",
                              "d.json: level 0, pose 1: a pose has no \"heading\""},
                      Refusal{"not_a_level", R"({"levels": {"first": {"path": [{"at": [0, 1]}]}}})",
                              "d.json: level \"first\" is not a level number"},
                      Refusal{"empty", R"({"levels": {"0": {}}})",
                              "d.json: level 0: has neither a \"path\" nor a \"none\""},
                      Refusal{"both", R"({"levels": {"0": {"none": "x", "path": [{"at": [0, 1]}]}}})",
                              "d.json: level 0: has both a \"path\" and a \"none\""},
                      Refusal{"broken_json", R"({"levels": )",
                              "d.json: line 1, column 12: unexpected end of the text; expected a value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveFile, ReadsPosesWithTheirDefaults) {
    // The level numbers have gaps on purpose: entries are looked up by number, not by position,
    // and asking for the absent level 5 gives null. The first pose of level 0 has only its place,
    // so it shows the defaults, while the second sets every other option it can.
    auto drives = game::parseDrives(R"({"levels": {
        "0": {"par": 12.5, "path": [{"at": [1, 2]}, {"at": [3, 4], "gear": "R", "hitch": true, "speed": 2, "wait": 1}]},
        "3": {"path": [{"at": [0, -5], "from": "bay"}]},
        "8": {"none": "no bay"}}})",
                                    "d.json");
    ASSERT_EQ(drives.levels.size(), 3u);
    const game::LevelDrive& first = *drives.find(0);
    ASSERT_EQ(first.path.size(), 2u);
    EXPECT_EQ(first.par, 12.5);
    EXPECT_EQ(first.path[0].gear, game::DriveGear::Forward);
    // The file gives no speed for this pose, so 6 is the reader's default.
    EXPECT_EQ(first.path[0].speed, 6.0f);
    EXPECT_FALSE(first.path[0].hitch);
    EXPECT_EQ(first.path[1].gear, game::DriveGear::Reverse);
    EXPECT_TRUE(first.path[1].hitch);
    EXPECT_EQ(first.path[1].wait, 1.0f);
    EXPECT_TRUE(drives.find(3)->path[0].fromBay);
    // A missing par stays empty and is not read as zero, so a level without a time can be told
    // from one with a time.
    EXPECT_FALSE(drives.find(3)->par.has_value());
    EXPECT_EQ(drives.find(8)->none, "no bay");
    EXPECT_EQ(drives.find(5), nullptr);
}

TEST(DriveFile, ParTimesAreWrittenIntoTheAuthorsLayout) {
    // Three cases in one text: level 0 has a par to replace, level 1 has none and needs one
    // inserted, and level 2 gets no time and must stay as it is.
    const std::string text =
        "{\n  \"levels\": {\n    \"0\": {\"par\": 9.0, \"path\": [\n      {\"at\": [0, 1]}]},\n"
        "    \"1\": {\"path\": [\n      {\"at\": [0, 2]}]},\n    \"2\": {\"none\": \"no bay\"}\n  }\n}\n";
    // Times are written with one decimal, so 12.34 becomes 12.3 and 20 becomes 20.0. A new par
    // goes in front of the path, and the line breaks and indents around it do not change.
    std::string written = game::withParTimes(text, {{0, 12.34}, {1, 20.0}});
    EXPECT_EQ(written,
              "{\n  \"levels\": {\n    \"0\": {\"par\": 12.3, \"path\": [\n      {\"at\": [0, 1]}]},\n"
              "    \"1\": {\"par\": 20.0, \"path\": [\n      {\"at\": [0, 2]}]},\n    \"2\": {\"none\": \"no "
              "bay\"}\n  }\n}\n");
    // Reading the result back shows that the inserted text left valid JSON, with the par in the
    // right level.
    auto drives = game::parseDrives(written, "d.json");
    EXPECT_EQ(drives.find(1)->par, 20.0);
}

// A copy of the real drives with one thing wrong, checked against the real Parking scene.
struct Fault {
    // Used for the test's name and for the folder of the case's copy, so it has to be unique among
    // the cases.
    const char* name;
    // Must match the drive file character by character, spaces included; empty means that the file
    // is checked unchanged.
    const char* from;  // text to replace in content/drives/Parking.json
    const char* to;
    // Empty when the check should find nothing wrong.
    const char* message;  // what the check says, after the file's name
};

class DriveCheck : public ::testing::TestWithParam<Fault> {};

TEST_P(DriveCheck, FindsWhatIsWrongWithALevelsDrive) {
    std::ifstream in(std::string(TB_SOURCE_CONTENT_DIR) + "/drives/Parking.json");
    // Stream buffer iterators keep all whitespace, which the replacement depends on. The extra
    // parentheses round the first argument stop the line from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Fault& f = GetParam();
    if (*f.from) {
        size_t at = text.find(f.from);
        // When the real drives are edited and this text disappears, the case stops here and prints
        // it, instead of going on with an undamaged copy. Only the first match is replaced, so the
        // text has to be long enough to pick out the intended place.
        ASSERT_NE(at, std::string::npos) << f.from;
        text.replace(at, std::string(f.from).size(), f.to);
    }
    fs::path dir = fs::path(testing::TempDir()) / ("drive_check_" + std::string(f.name));
    fs::create_directories(dir);
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the check opens the file.
    std::ofstream(dir / "Parking.json") << text;
    EXPECT_EQ(tb::checkDriveFile((dir / "Parking.json").string(), "Parking.json"),
              *f.message ? "Parking.json: " + std::string(f.message) : "");
}

// Levels count from 0, so a scene of 41 levels ends at level 40. Removing that level's entry takes
// the comma before it as well, which keeps the JSON valid. Renaming level 3 to 99 also leaves
// level 3 without a drive, yet only the message about 99 is expected. The expected positions are
// those written in the file, and a pose taken from the bay also names where that bay is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveCheck,
    ::testing::Values(
        Fault{"sound", "", "", ""},
        Fault{"level_the_scene_lacks", "\"3\": {", "\"99\": {", "level 99: the scene has 41 levels"},
        Fault{"level_without_a_drive",
              ",\n    \"40\": {\"none\": \"the career's closing screen: there is no bay\"}", "",
              "level 40 has no drive"},
        Fault{"pose_in_a_wall", "{\"at\": [8, 26], \"speed\": 3}", "{\"at\": [6, 35], \"speed\": 3}",
              "level 5, pose 4 at [6, 35] is inside /Levels/L5/WallFar"},
        Fault{"pose_off_the_ground", "{\"at\": [0, 12]}", "{\"at\": [0, 1200]}",
              "level 0, pose 1 at [0, 1200] is off the level's ground"},
        Fault{"bay_pose_off_in_one_place", "{\"at\": [0, -32], \"from\": \"bay\"",
              "{\"at\": [10, -32], \"from\": \"bay\"",
              "level 15, pose 3 at [10, -32] from the bay at [230, 90] is inside /Levels/L15/YardR"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A level scene (it holds a ParkingManager) with no drive file is a level nobody can prove.
TEST(DriveCheck, ALevelSceneWithoutDrivesIsNamed) {
    fs::path dir = fs::path(testing::TempDir()) / "drives_missing";
    // The temporary folder can outlive a run, and a drive file left in it would change the result.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "drives");
    std::ofstream(dir / "scenes" / "Yard.json")
        << R"({"objects": [{"name": "M", "components": [{"type": "ParkingManager"}]}]})";
    // Menu has no ParkingManager and so needs no drives, and Docks has a drive file, which leaves
    // Yard as the one scene to be named.
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": [{"name": "Title"}]})";
    std::ofstream(dir / "scenes" / "Docks.json")
        << R"({"objects": [{"name": "M", "components": [{"type": "ParkingManager"}]}]})";
    // An empty set of levels is enough here: this search asks whether the file is there, not
    // whether each level has a drive.
    std::ofstream(dir / "drives" / "Docks.json") << R"({"levels": {}})";
    EXPECT_EQ(tb::levelScenesWithoutDrives(dir.string()),
              std::vector<std::string>{(dir / "scenes" / "Yard.json").string()});
    EXPECT_TRUE(tb::levelScenesWithoutDrives(TB_SOURCE_CONTENT_DIR).empty())
        << "every level scene of the game has its drives";
}

}  // namespace
