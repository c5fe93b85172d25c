#pragma once
// What the application offers the game beyond the scene graph: quitting, opening a web page,
// its identifier, the quality level and screen settings, and the handful of settings that the
// player's machine (not the save) decides.
#include <functional>
#include <string>
#include <vector>

namespace tb {

struct AppSettings {
    bool devMode = false;  // developer shortcuts (coin cheats) work only here
    std::string applicationId = "com.truckbay.game";
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
    std::string moreGamesUrl;  // empty: the more-games button opens nothing
};

class AppServices {
public:
    AppSettings settings;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a web address in the player's browser. Only http and https addresses are opened,
    // and only through an argument vector, never a shell. Every request is recorded.
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Replaced by tests and the headless runner, which must never start a browser.
    std::function<void(const std::string&)> launcher;

    const std::string& applicationId() const { return settings.applicationId; }

    // The content folder the scenes come from, for the few files the game reads beside its
    // scenes (the levels' drives and par times); empty when the scenes come from elsewhere.
    std::string contentDir;
    // The folder of the save, where the runs' recordings are kept; empty for a save of no folder.
    std::string dataDir;

    static constexpr int kQualityLevels = 3;
    static const char* qualityName(int level);
    int qualityLevel() const { return qualityLevel_; }
    // Clamped to 0..2. `applyExpensiveChanges` is what a player sees as "apply anti-aliasing now".
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    bool lastQualityChangeExpensive() const { return lastExpensive_; }

    // The screen the game asks for. A size chosen by the game (setResolution) is the window's
    // size, and in full screen the size the scene is drawn at, scaled up to the screen: the UI
    // stays sharp. Before anything is chosen full screen draws at the screen's own size.
    struct Resolution {
        int width = 1280, height = 720;  // the window's size when not full screen
        bool fullScreen = false;
        int fullScreenHeight = 0;  // rows the scene is drawn at in full screen; 0: the screen's
    };
    Resolution resolution() const { return resolution_; }
    void setResolution(int width, int height, bool fullScreen);
    // Full screen on or off, keeping the sizes.
    void setFullScreen(bool on);
    // The windowed game listens to apply changes to the real window.
    std::function<void(Resolution)> onResolutionChanged;

    // The window as it really is: the host reports every change (a player resizing the window
    // keeps that size when leaving full screen again). Without a window it is the size asked for.
    struct WindowSize {
        int width = 1280, height = 720;
        bool fullScreen = false;
    };
    WindowSize windowSize() const { return window_; }
    void windowResized(int width, int height, bool fullScreen);

    // The loudness of everything the game plays, 0..1.
    float soundVolume() const { return soundVolume_; }
    void setSoundVolume(float volume);

private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
    int qualityLevel_ = 2;
    bool lastExpensive_ = true;
    Resolution resolution_;
    WindowSize window_;
    float soundVolume_ = 1;
};

// Starts `xdg-open url` as a child process with an argument vector and does not wait for it.
void launchBrowser(const std::string& url);

}  // namespace tb
