#include "platform/core/app_services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <thread>

extern char** environ;

namespace tb {

void AppServices::openUrl(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return;
    openedUrls_.push_back(url);
    if (launcher) launcher(url);
}

const char* AppServices::qualityName(int level) {
    static const char* names[kQualityLevels] = {"Low", "Medium", "High"};
    return names[std::clamp(level, 0, kQualityLevels - 1)];
}

void AppServices::setQualityLevel(int level, bool applyExpensiveChanges) {
    qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1);
    lastExpensive_ = applyExpensiveChanges;
}

void AppServices::setResolution(int width, int height, bool fullScreen) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    resolution_ = {width, height, fullScreen, height};
    if (onResolutionChanged)
        onResolutionChanged(resolution_);
    else
        window_ = {width, height, fullScreen};
}

void AppServices::setFullScreen(bool on) {
    resolution_.fullScreen = on;
    if (onResolutionChanged)
        onResolutionChanged(resolution_);
    else
        window_.fullScreen = on;
}

void AppServices::windowResized(int width, int height, bool fullScreen) {
    window_ = {std::max(width, 1), std::max(height, 1), fullScreen};
    resolution_.fullScreen = fullScreen;
    if (!fullScreen) resolution_.width = window_.width, resolution_.height = window_.height;
}

void AppServices::setSoundVolume(float volume) {
    // A damaged save may hold anything; silence or full volume are the only sane ends.
    soundVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void launchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
    // Reaped on a thread of its own, so that the game neither waits for the browser nor
    // changes how child processes are handled for the whole program.
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace tb
