/*
 * Runs the prefs tool in-process against a scratch data directory and checks exit codes, output
 * and error text. run() hands an argument list to runPrefsTool and captures both streams, so a
 * later call sees an earlier call's work through the save on disk. Some tests then open that save
 * with SqlitePreferenceStore to check what was really stored. The parameterised suite at the end
 * feeds malformed command lines from a table through the same fixture.
 */
#include "platform/store/prefs_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using Kind = PreferenceStore::Kind;

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

class PrefsTool : public ::testing::Test {
protected:
    // Runs the tool on this test's data directory, which goes first unless the test places it.
    ToolRun run(std::vector<std::string> args, bool addDataDir = true) {
        // {"get", "Coins"} becomes {"--data-dir", dataDir_, "get", "Coins"}. Tests that place the
        // option themselves, or point it elsewhere, pass false.
        if (addDataDir) args.insert(args.begin(), {"--data-dir", dataDir_});
        std::ostringstream out, err;
        int code = runPrefsTool(args, out, err);
        return {code, out.str(), err.str()};
    }
    // Must name the same file the tool opens inside its data directory; otherwise the check that a
    // usage error creates no save would pass without proving anything.
    std::string prefsFile() const { return dataDir_ + "/prefs.sqlite"; }

    testing::TempDir dir_;
    // Declared after dir_, which its initialiser uses. Only the path is made here, not the
    // directory, so the first "set" has to create it.
    std::string dataDir_ = dir_.file("data");
};

TEST_F(PrefsTool, SetStoresEachTypeAndListShowsThemSorted) {
    EXPECT_EQ(run({"set", "profilename", "string", "Ali Veli"}).code, 0);
    EXPECT_EQ(run({"set", "TruckMinutes0", "float", "1.5"}).code, 0);
    EXPECT_EQ(run({"set", "Coins", "int", "1400"}).code, 0);
    EXPECT_EQ(run({"set", "TotalFailed", "int", "-2"}).code, 0);
    ToolRun list = run({"list"});
    EXPECT_EQ(list.code, 0);
    // The order is by byte value, so capitals come before small letters and "profilename" is last,
    // after "TruckMinutes0".
    EXPECT_EQ(list.out,
              "Coins\tint\t1400\n"
              "TotalFailed\tint\t-2\n"
              "TruckMinutes0\tfloat\t1.5\n"
              "profilename\tstring\tAli Veli\n");
    EXPECT_EQ(list.err, "");

    // The listing is only text; reopening the save shows that the types themselves reached the
    // file.
    Log log;
    SqlitePreferenceStore s(prefsFile(), log);
    EXPECT_EQ(s.kindOf("Coins"), Kind::Int);
    EXPECT_EQ(s.kindOf("TruckMinutes0"), Kind::Float);
    EXPECT_EQ(s.getString("profilename"), "Ali Veli");
}

TEST_F(PrefsTool, GetPrintsTheValueOrFailsForAnAbsentKey) {
    run({"set", "Coins", "int", "1400"});
    run({"set", "TruckSeconds0", "float", "0.1"});
    run({"set", "username", "string", "34\tTB"});
    EXPECT_EQ(run({"get", "Coins"}).out, "1400\n");
    // 0.1 has no exact float form. Widened to double and printed in full it would read
    // 0.10000000149..., so the tool has to print the short form.
    EXPECT_EQ(run({"get", "TruckSeconds0"}).out, "0.1\n");
    // "get" prints the text raw, tab included, while "list" escapes it.
    EXPECT_EQ(run({"get", "username"}).out, "34\tTB\n");
    ToolRun absent = run({"get", "Star0"});
    EXPECT_EQ(absent.code, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_NE(absent.err.find("no key Star0"), std::string::npos);
}

TEST_F(PrefsTool, ListKeepsOneKeyPerLineWhateverTheTexts) {
    run({"set", "plate\nkey", "string", "a\tb\nc\\d"});
    // Tab, newline and backslash come out as two-character escapes, in keys as well as values, so
    // a tab always separates columns and a newline always ends an entry.
    EXPECT_EQ(run({"list"}).out, "plate\\nkey\tstring\ta\\tb\\nc\\\\d\n");
}

TEST_F(PrefsTool, SetReplacesTheTypeOfAKey) {
    run({"set", "k", "int", "1"});
    run({"set", "k", "string", "one"});
    EXPECT_EQ(run({"list"}).out, "k\tstring\tone\n");
}

TEST_F(PrefsTool, ResetErasesEverything) {
    run({"set", "Coins", "int", "1400"});
    run({"set", "FirstRun", "int", "3"});
    EXPECT_EQ(run({"reset"}).code, 0);
    EXPECT_EQ(run({"list"}).out, "");
    Log log;
    EXPECT_EQ(SqlitePreferenceStore(prefsFile(), log).size(), 0u);
}

TEST_F(PrefsTool, TheDataDirectoryMayStandAnywhere) {
    EXPECT_EQ(run({"set", "Coins", "--data-dir", dataDir_, "int", "7"}, false).code, 0);
    EXPECT_EQ(run({"get", "Coins", "--data-dir", dataDir_}, false).out, "7\n");
}

TEST_F(PrefsTool, HelpPrintsTheUsage) {
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: truckbay prefs"), std::string::npos);
}

TEST_F(PrefsTool, ADamagedSaveIsMovedAsideAndSaidOnTheErrorStream) {
    // writeFile does not create parent directories, and no tool run has made this one yet.
    fs::create_directories(dataDir_);
    testing::writeFile(prefsFile(), "not a database at all");
    ToolRun list = run({"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("was damaged"), std::string::npos) << list.err;
}

TEST_F(PrefsTool, AnUnusableDataDirectoryFailsTheChange) {
    testing::writeFile(dir_.file("file"), "x");
    // The parent of "sub" is a regular file, so the directory cannot be created, whatever the
    // user's rights.
    ToolRun set = run({"--data-dir", dir_.file("file/sub"), "set", "Coins", "int", "1"}, false);
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("cannot save"), std::string::npos) << set.err;
}

// One malformed command line: name becomes the test's suffix, and says is a fragment the error
// text must contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

class PrefsToolUsage : public PrefsTool, public ::testing::WithParamInterface<UsageCase> {};

// A usage error exits 2 with the usage text and never touches the save.
TEST_P(PrefsToolUsage, ExitsTwoAndChangesNothing) {
    ToolRun r = run(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: truckbay prefs"), std::string::npos);
    EXPECT_FALSE(fs::exists(prefsFile()));
}

// The numeric rows sit just past what fits: 2147483648 is INT_MAX + 1, and 1e40 is above the
// largest float, about 3.4e38. The junk and empty rows require the whole argument to be a number.
const UsageCase kUsageCases[] = {
    {"NoCommand", {}, "which command"},
    {"UnknownCommand", {"show"}, "unknown command show"},
    {"GetWithoutKey", {"get"}, "wrong number of arguments"},
    {"ListWithExtra", {"list", "Coins"}, "wrong number of arguments"},
    {"SetWithoutValue", {"set", "Coins", "int"}, "wrong number of arguments"},
    {"UnknownType", {"set", "Coins", "bool", "1"}, "not bool"},
    {"IntWithJunk", {"set", "Coins", "int", "12x"}, "not a 32-bit integer: 12x"},
    {"IntTooLarge", {"set", "Coins", "int", "2147483648"}, "not a 32-bit integer"},
    {"IntEmpty", {"set", "Coins", "int", ""}, "not a 32-bit integer"},
    {"FloatNotANumber", {"set", "TruckSeconds0", "float", "fast"}, "not a 32-bit float: fast"},
    {"FloatTooLarge", {"set", "TruckSeconds0", "float", "1e40"}, "not a 32-bit float"},
    {"DataDirWithoutDir", {"list", "--data-dir"}, "--data-dir needs a directory"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so keep the table's names that way.
INSTANTIATE_TEST_SUITE_P(Store, PrefsToolUsage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb
