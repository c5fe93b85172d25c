#pragma once
// Settings: quality and sky switches that apply at once, and the graphics-and-sound panel
// whose choices persist and are applied when a driving scene starts. The screen size and the
// sound volume persist too, and a start of the game applies them before its first scene.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/builtin/audio_source.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Engine;
class Registry;
}  // namespace tb

namespace game {

class ayar : public tb::Component {
public:
    tb::Ref<tb::Slider> sesdeger;
    tb::Ref<tb::AudioSource> muzik;
    tb::Ref<tb::AudioSource> muzik2;
    float musicvolume = 1.0f;

    // The slider shows the saved volume; moving it sets the volume of everything the game plays.
    void start() override;
    void setvolume(float vol);
    void yuksek();
    void med();
    void low();
    void erase();  // registered as "delete"
};

class kontrol : public tb::Component {
public:
    tb::Ref<tb::GameObject> kayitmenusu;
    std::shared_ptr<tb::Material> bir;
    std::shared_ptr<tb::Material> iki;
    std::shared_ptr<tb::Material> uc;

    void start() override;
    void kayit();
    void skydegis();
    void skydegis2();
    void skydegis3();
    void yuksek();
    void orta();
    void lows();
};

class SettingsLoader : public tb::Component {
public:
    tb::Ref<tb::AudioSource> AmbiantSound;
    tb::Ref<tb::Camera> mainCamera;
    void start() override;
};

class Settings : public tb::Component {
public:
    tb::Ref<tb::Toggle> AmbientSound;
    tb::Ref<tb::Toggle> Shaft;
    tb::Ref<tb::Toggle> amplifyColor;
    tb::Ref<tb::Dropdown> resolutionDrop;
    tb::Ref<tb::Dropdown> qualityDrop;
    // The choices marked while they are in effect: the sky buttons in the order of the scene's
    // kontrol skies (bir, iki, uc), and the steering buttons with the "Controll" value of each.
    std::vector<tb::Ref<tb::Button>> skyButtons;
    std::vector<tb::Ref<tb::Button>> steeringButtons;
    std::vector<int> steeringValues{0, 1, 3};

    void start() override;
    // Every frame the panel shows what is in effect: the quality the engine draws at, the
    // window's real size (and the choice it matches), the sky and the steering method.
    void update() override;
    void Set_AmbientSound();
    void Set_Shaft();
    void Set_AmplifyColor();
    void SetQualityLevel();
    void SetResolution();
    void UpdateSettings();

private:
    tb::Sequence AmbiantSound_Save();
    tb::Sequence Shaft_Save();
    tb::Sequence amplifyColor_Save();
    void markChoices();
    // While the panel restores the saved choices on start; the game applied them when it started.
    bool restoring_ = false;
    tb::Ref<kontrol> skies_;  // the scene's sky switch, whose materials the sky buttons pick
};

// The screen sizes of the Resolution choice, by the index stored under "Resolution".
struct ScreenSize {
    int width, height;
};
inline constexpr std::array<ScreenSize, 3> kScreenSizes{{{900, 506}, {1280, 720}, {1920, 1080}}};
// "1280 x 720", as the choices are written.
std::string screenSizeText(int width, int height);
// A Resolution choice: the window's size, or in full screen the size the scene is drawn at.
// An index outside the choices changes nothing and says so.
void applyResolutionChoice(tb::Engine& engine, int index);
// The saved volume: 1 until one is chosen.
float savedVolume(const tb::PreferenceStore& prefs);
// What a start of the game takes from the save before its first scene: the screen size, once
// one was chosen, and the sound volume.
void applySavedSettings(tb::Engine& engine);

// Turns the camera's sun shafts and bloom on exactly when their keys hold 3; a camera without
// one of the effects skips it.
void applyImageEffects(tb::Camera& camera);

void registerAyar(tb::Registry& registry);
void registerKontrol(tb::Registry& registry);
void registerSettings(tb::Registry& registry);
void registerSettingsLoader(tb::Registry& registry);

}  // namespace game
