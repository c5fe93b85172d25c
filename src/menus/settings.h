#pragma once
// Settings: quality and sky switches that apply at once, and the graphics-and-sound panel
// whose choices persist and are applied when a driving scene starts.
#include <memory>

#include "platform/builtin/audio_source.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ayar : public tb::Component {
public:
    tb::Ref<tb::Slider> sesdeger;
    tb::Ref<tb::AudioSource> muzik;
    tb::Ref<tb::AudioSource> muzik2;
    float musicvolume = 1.0f;

    void setvolume(float vol) { musicvolume = vol; }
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

    void start() override;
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
};

// Turns the camera's sun shafts and bloom on exactly when their keys hold 3; a camera without
// one of the effects skips it.
void applyImageEffects(tb::Camera& camera);

void registerAyar(tb::Registry& registry);
void registerKontrol(tb::Registry& registry);
void registerSettings(tb::Registry& registry);
void registerSettingsLoader(tb::Registry& registry);

}  // namespace game
