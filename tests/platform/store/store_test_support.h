/*
 * Gives each test a scratch directory of its own that disappears with the TempDir object, and
 * reads or replaces whole files as raw bytes.
 */
#pragma once
// Scratch directories and file helpers shared by the store's tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tb::testing {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place with a unique suffix, so it needs this writable
        // string, and path_ is taken only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, possibly while the other object is
    // still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace tb::testing
