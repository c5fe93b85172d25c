/*
 * Checks where the game's data directory is placed and how it is created. The placement cases swap
 * the process's real environment variables through a scoped guard, ask for the default directory
 * and compare the path. The creation cases work in a temporary directory and leave the environment
 * alone.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "store_test_support.h"

namespace tb {
namespace {

// Sets or clears a variable for one test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // the variable is set below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was not set before is removed again, not left as an empty one.
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/ali", "/data/truckbay"},
        {nullptr, "/home/ali", "/home/ali/.local/share/truckbay"},
        {"", "/home/ali", "/home/ali/.local/share/truckbay"},
        {"relative/dir", "/home/ali", "/home/ali/.local/share/truckbay"},
    };
    for (const auto& c : cases) {
        // Both guards end with each round, so no case sees the values of the one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDir, CreatingItMakesTheParentsAndRefusesAFile) {
    testing::TempDir dir;
    EXPECT_TRUE(createDataDir(dir.file("a/b/truckbay")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/truckbay")));
    EXPECT_TRUE(createDataDir(dir.file("a/b/truckbay")));  // already there
    testing::writeFile(dir.file("file"), "x");
    std::string error;
    EXPECT_FALSE(createDataDir(dir.file("file"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(prefsPath("/data/truckbay"), "/data/truckbay/prefs.sqlite");
}

}  // namespace
}  // namespace tb
