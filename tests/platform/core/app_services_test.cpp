// Opening a web page: only http(s) addresses leave the game, as one argument of a browser
// launcher that no shell ever reads, and starting it leaves the game's own child processes alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/app_services.h"

namespace {

// The check is on how the address begins: one leading space is enough to refuse an https address,
// and a text such as "--help", which a launcher could read as an option, never gets that far.
TEST(OpenUrl, OnlyWebAddressesReachTheLauncher) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.truckbay.game", true},
        {"http://example.org/more", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {" https://example.org/", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new object for each case, so the counts below are 0 or 1 and not a running total.
        tb::AppServices app;
        std::vector<std::string> launched;
        // Takes the place of the real launcher, so the test opens no browser.
        app.launcher = [&](const std::string& url) { launched.push_back(url); };
        app.openUrl(c.url);
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
        // A refused address is not recorded as opened either.
        EXPECT_EQ(app.openedUrls().size(), c.opened ? 1u : 0u);
    }
}

// A stand-in xdg-open on PATH that writes down the arguments it was given.
class FakeBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("tb-browser-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream script(dir_ / "xdg-open");
        // Writes the argument count and the first argument to a temporary name and then renames
        // it, so "args" appears only once it is complete.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir_ / "args").string() << ".tmp\"\n"
               << "mv \"" << (dir_ / "args").string() << ".tmp\" \"" << (dir_ / "args").string() << "\"\n";
        // Flushes the script to disk before anything tries to run it.
        script.close();
        std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        // Our directory goes first, so this xdg-open is found before an installed one; the rest
        // stays, because the script needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // Polls for up to 5 seconds (500 times 10 ms), since the launcher runs as a separate process.
    // If the file never comes the result is empty and the comparison fails.
    std::string waitForArgs() {
        for (int i = 0; i < 500 && !std::filesystem::exists(dir_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::filesystem::path dir_;
    std::string oldPath_;
};

TEST_F(FakeBrowser, TheAddressIsOneArgumentAndNoShellReadsIt) {
    const std::string marker = (dir_ / "pwned").string();
    // A shell would split this at the space and the semicolon and run both touch commands, which
    // would create the marker file.
    const std::string url = "https://example.org/a b;touch " + marker + "$(touch " + marker + ")";
    tb::launchBrowser(url);
    // The "1" is the argument count: the address arrived whole, with its space.
    EXPECT_EQ(waitForArgs(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(FakeBrowser, TheGameCanStillWaitForItsOwnChildren) {
    tb::launchBrowser("https://example.org/");
    // Lets the launched script do its work first, so that any effect on child handling is in place
    // before the fork.
    waitForArgs();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit leaves at once, without running the exit handlers or flushing the buffers copied from
    // the test process.
    if (child == 0) _exit(7);
    int status = 0;
    // If child processes were reaped automatically, waitpid would return -1 here and the exit code
    // would be lost.
    ASSERT_EQ(waitpid(child, &status, 0), child) << "child processes are reaped behind the game's back";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
