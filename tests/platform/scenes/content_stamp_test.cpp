// The content stamp through real folders: what changes it, what must not, and the value itself,
// which recordings store and so must never drift.
#include "platform/scenes/content_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/store_test_support.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using tb::contentStamp;
using tb::testing::TempDir;
using tb::testing::writeFile;

namespace {

// Written in the order given, so that a stamp following the folder's listing order would show.
std::string stampOf(const std::vector<std::pair<std::string, std::string>>& files) {
    TempDir dir;
    for (const auto& [path, bytes] : files) {
        fs::create_directories((dir.path() / path).parent_path());
        writeFile(dir.path() / path, bytes);
    }
    return contentStamp(dir.path().string());
}

const std::vector<std::pair<std::string, std::string>> kBase = {
    {"scenes/a.json", "{\"objects\": []}\n"},
    {"prefabs/b.json", "{}"},
};

}  // namespace

TEST(ContentStamp, IsAFixedFunctionOfPathsAndBytes) {
    // Worked out by hand from the recipe: FNV-1a 64 over each file's path, a NUL, its size as
    // eight little-endian bytes and its bytes, files in byte order of their paths.
    EXPECT_EQ(stampOf({}), "cbf29ce484222325");
    EXPECT_EQ(stampOf(kBase), "16afedce997d8678");
    EXPECT_EQ(stampOf({kBase[1], kBase[0]}), "16afedce997d8678") << "order of writing";
}

TEST(ContentStamp, ChangesWithAnyPathOrByte) {
    const std::string base = stampOf(kBase);
    const std::map<std::string, std::vector<std::pair<std::string, std::string>>> changed = {
        {"one byte", {{"scenes/a.json", "{\"objects\": []}\r"}, kBase[1]}},
        {"a renamed file", {{"scenes/c.json", "{\"objects\": []}\n"}, kBase[1]}},
        {"a file moved to another folder", {{"prefabs/a.json", "{\"objects\": []}\n"}, kBase[1]}},
        {"an empty file added", {kBase[0], kBase[1], {"textures/.keep", ""}}},
        {"bytes moved from a file into its name", {{"scenes/a.json{", "\"objects\": []}\n"}, kBase[1]}},
        {"one file whose bytes spell out the next one",
         {{"prefabs/b.json", "{}scenes/a.json\0{\"objects\": []}\n"s}}},
    };
    for (const auto& [what, files] : changed) EXPECT_NE(stampOf(files), base) << what;
}

TEST(ContentStamp, TheGamesContentStampsTheSameWhereverItLives) {
    TempDir copy;
    fs::copy(TB_CONTENT_DIR, copy.path() / "elsewhere", fs::copy_options::recursive);
    const std::string here = contentStamp(TB_CONTENT_DIR);
    EXPECT_EQ(contentStamp((copy.path() / "elsewhere").string()), here);
    EXPECT_EQ(contentStamp(std::string(TB_CONTENT_DIR) + "/"), here) << "a trailing slash";
}

TEST(ContentStamp, AMissingFolderIsAnErrorNamingIt) {
    TempDir dir;
    const std::string missing = (dir.path() / "no-such-content").string();
    try {
        contentStamp(missing);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}
