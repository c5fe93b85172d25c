// The content lookup over real folders laid out as an installed game, a build tree and a source
// tree: which one wins, and what a program that finds none says.
#include "app/content_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"

namespace fs = std::filesystem;

namespace {

// <root>/prefix: an installed game; <root>/build: a build tree; <root>/src/content: its source's.
struct Layout {
    // Declared first because the paths below are built from it, and members are initialised in the
    // order of their declaration.
    tb::testing::TempDir root;
    fs::path installedContent = root.path() / "prefix/share/truckbay/content";
    fs::path buildTree = root.path() / "build";
    fs::path sourceContent = root.path() / "src/content";

    // Only folders are made, no executables: the tests pass the paths of programs that do not
    // exist on disk. The build-old folder serves the test of a sibling with a similar name.
    Layout() {
        for (const fs::path& p :
             {installedContent, buildTree / "src/app", sourceContent, root.path() / "build-old/src/app"})
            fs::create_directories(p);
    }
    // The installed content is given relative to the program's folder: prefix/bin/truckbay with
    // ../share/truckbay/content leads to prefix/share/truckbay/content. With environment left
    // empty, the lookup has to choose between the other places.
    tb::ContentPlaces placesOf(const fs::path& executable, std::string environment = "") const {
        return {environment, executable, "../share/truckbay/content", buildTree, sourceContent};
    }
};

// Turns both results into text. An unexpected success comes back as "found" and the folder, so the
// comparison fails and shows what was found.
std::string errorOf(const tb::ContentPlaces& places) {
    try {
        return "found " + tb::findContentDir(places);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

}  // namespace

TEST(ContentDir, EachKindOfProgramFindsItsOwnContent) {
    Layout l;
    const fs::path installed = l.root.path() / "prefix/bin/truckbay";
    const fs::path built = l.buildTree / "src/app/truckbay";
    EXPECT_EQ(tb::findContentDir(l.placesOf(installed)), l.installedContent.string());
    EXPECT_EQ(tb::findContentDir(l.placesOf(built)), l.sourceContent.string());
    // The src folder is neither of the two results expected above, so getting it back shows that
    // the environment value was used, ahead of content that does exist.
    const std::string chosen = (l.root.path() / "src").string();
    EXPECT_EQ(tb::findContentDir(l.placesOf(installed, chosen)), chosen) << "TRUCKBAY_CONTENT wins";
    EXPECT_EQ(tb::findContentDir(l.placesOf(built, chosen)), chosen) << "TRUCKBAY_CONTENT wins";
}

TEST(ContentDir, ABuildTreeReachedThroughALinkIsStillItsBuildTree) {
    Layout l;
    fs::create_directory_symlink(l.buildTree, l.root.path() / "link");
    tb::ContentPlaces places = l.placesOf(l.buildTree / "src/app/truckbay");
    // The program's path goes through the real folder and the build tree's through the link, with
    // a slash at its end. Comparing the two as plain text would not match them.
    places.buildTree = l.root.path() / "link/";
    EXPECT_EQ(tb::findContentDir(places), l.sourceContent.string());
}

TEST(ContentDir, FindingNoneSaysWhereItLookedAndWhatToSet) {
    Layout l;
    // A sibling whose name starts like the build tree's is not inside it.
    const fs::path copied = l.root.path() / "build-old/src/app/truckbay";
    // The program is in build-old/src/app, so going up one folder gives build-old/src/share. The
    // message is expected to hold this resolved path, without the "..".
    const std::string installedThere = (l.root.path() / "build-old/src/share/truckbay/content").string();
    EXPECT_EQ(errorOf(l.placesOf(copied)), "no content folder at " + installedThere +
                                               ", and this program is not inside " + l.buildTree.string() +
                                               ", the build tree it was built in; set TRUCKBAY_CONTENT");

    // The program is now inside its build tree but the source content is gone, so the message has
    // to name both places tried.
    fs::remove_all(l.sourceContent);
    const std::string installedInBuild = (l.buildTree / "src/share/truckbay/content").string();
    EXPECT_EQ(errorOf(l.placesOf(l.buildTree / "src/app/truckbay")),
              "no content folder at " + installedInBuild + " nor at " + l.sourceContent.string() +
                  "; set TRUCKBAY_CONTENT");

    // The installed program's own content still exists here, so an error means there was no
    // falling back to it.
    const std::string missing = (l.root.path() / "nowhere").string();
    EXPECT_EQ(errorOf(l.placesOf(l.root.path() / "prefix/bin/truckbay", missing)),
              "TRUCKBAY_CONTENT names " + missing + ", which is not a folder")
        << "a wrong TRUCKBAY_CONTENT is not passed over silently";
}
