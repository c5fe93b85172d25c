#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tb {

namespace {

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Started without HOME (from a service, say): the password database still knows.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string defaultDataDir() {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "truckbay").string();
    return (std::filesystem::path(homeDir()) / ".local" / "share" / "truckbay").string();
}

bool createDataDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec && error) *error = ec.message();
    return !ec;
}

std::string prefsPath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / kPrefsFileName).string();
}

}  // namespace tb
