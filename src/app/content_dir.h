#pragma once
// Where the game's content lives. Looked up in this order, the first that applies winning:
//   1. $TRUCKBAY_CONTENT, when set and not empty (it must name a folder);
//   2. <folder of the executable>/../share/truckbay/content, an installed game's own content
//      (relative, so a prefix chosen at `cmake --install --prefix` time works);
//   3. the source tree's content/, for an executable inside the build tree it was compiled in
//      (in the source tree or anywhere else).
// A binary copied out of its build tree finds nothing and says so.
#include <filesystem>
#include <string>

namespace tb {

struct ContentPlaces {
    std::string environment;                  // the value of $TRUCKBAY_CONTENT, empty when unset
    std::filesystem::path executable;         // this program, symbolic links resolved
    std::filesystem::path installedRelative;  // from the executable's folder to the installed content
    std::filesystem::path buildTree;          // the build folder the program was compiled in
    std::filesystem::path sourceContent;      // that build's source content
};

// This program's content folder.
std::string contentDir();

// The places of this program: its environment, /proc/self/exe and what its build compiled in.
ContentPlaces thisProgramsContentPlaces();

// The content folder by the order above. Throws std::runtime_error saying where it looked.
std::string findContentDir(const ContentPlaces& places);

}  // namespace tb
