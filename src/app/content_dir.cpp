/*
 * Picks the content folder in two steps: one function gathers the facts about this process, the
 * other decides from those facts and the file system. Keeping them apart lets the decision run on
 * any set of places.
 */
#include "app/content_dir.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tb {

namespace {

// Whether `path` lies inside `folder`, after resolving both (a build tree reached through a
// symbolic link still counts).
bool isInside(const fs::path& path, const fs::path& folder) {
    // An empty path is refused first, as it names no place to compare; an unreadable link leaves
    // the executable empty.
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compared by components, so /build-old is not inside /build; a trailing slash on the folder
    // leaves an empty last component, which says nothing.
    auto fEnd = f.end();
    if (fEnd != f.begin() && std::prev(fEnd)->empty()) --fEnd;
    // Reaching `fEnd` means all the folder's components matched, so the folder also counts as
    // inside itself. Both ends are passed because `path` may be the shorter one.
    return std::mismatch(f.begin(), fEnd, p.begin(), p.end()).first == fEnd;
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

std::string contentDir() { return findContentDir(thisProgramsContentPlaces()); }

ContentPlaces thisProgramsContentPlaces() {
    ContentPlaces places;
    if (const char* env = std::getenv("TRUCKBAY_CONTENT")) places.environment = env;
    std::error_code ec;
    // A failure leaves the path empty instead of throwing, and findContentDir then skips the
    // installed place.
    places.executable = fs::read_symlink("/proc/self/exe", ec);
    places.installedRelative = TB_INSTALLED_CONTENT_RELATIVE;
    places.buildTree = TB_BUILD_TREE;
    places.sourceContent = TB_SOURCE_CONTENT;
    return places;
}

std::string findContentDir(const ContentPlaces& places) {
    if (!places.environment.empty()) {
        // A variable that names no folder is an error, not a reason to try the next place.
        if (!isFolder(places.environment))
            throw std::runtime_error("TRUCKBAY_CONTENT names " + places.environment +
                                     ", which is not a folder");
        return places.environment;
    }
    // For /usr/bin/truckbay this gives /usr/share/truckbay/content, with the ".." folded away. An
    // empty executable would make it relative to the working directory, hence the test below.
    const fs::path installed =
        (places.executable.parent_path() / places.installedRelative).lexically_normal();
    if (!places.executable.empty() && isFolder(installed)) return installed.string();
    if (!isInside(places.executable, places.buildTree))
        throw std::runtime_error("no content folder at " + installed.string() +
                                 ", and this program is not inside " + places.buildTree.string() +
                                 ", the build tree it was built in; set TRUCKBAY_CONTENT");
    if (!isFolder(places.sourceContent))
        throw std::runtime_error("no content folder at " + installed.string() + " nor at " +
                                 places.sourceContent.string() + "; set TRUCKBAY_CONTENT");
    return places.sourceContent.string();
}

}  // namespace tb
