#include "menus/settings.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
bool on(tb::PreferenceStore& prefs, const state::IntKey& key) { return state::isOn(state::get(prefs, key)); }
int flag(bool v) { return v ? state::kFlagOn : 0; }
// The ambient sound follows its switch both when a scene starts and when the switch is flipped.
void playOrStop(const tb::Ref<tb::AudioSource>& sound, bool play) {
    if (play)
        sound->Play();
    else
        sound->Stop();
}
}  // namespace

void applyImageEffects(tb::Camera& camera) {
    tb::PreferenceStore& prefs = camera.prefs();
    if (auto* shafts = camera.getComponent<tb::SunShafts>()) shafts->setEnabled(on(prefs, state::kShaft));
    if (auto* bloom = camera.getComponent<tb::Bloom>()) bloom->setEnabled(on(prefs, state::kAmplifyColor));
}

void ayar::yuksek() { engine().app().setQualityLevel(2, true); }
void ayar::med() { engine().app().setQualityLevel(1, true); }
void ayar::low() { engine().app().setQualityLevel(0, true); }
void ayar::erase() { prefs().deleteAll(); }

void kontrol::start() { kayitmenusu->setActive(state::get(prefs(), state::kKayit) != 1); }

void kontrol::kayit() {
    state::set(prefs(), state::kKayit, 1);
    prefs().flush();
}

// The sky lasts until the next scene load, which brings the scene's own sky back.
void kontrol::skydegis() { scene().skybox = bir; }
void kontrol::skydegis2() { scene().skybox = iki; }
void kontrol::skydegis3() { scene().skybox = uc; }
void kontrol::yuksek() { engine().app().setQualityLevel(2, true); }
void kontrol::orta() { engine().app().setQualityLevel(1, true); }
void kontrol::lows() { engine().app().setQualityLevel(0, true); }

void SettingsLoader::start() {
    playOrStop(AmbiantSound, on(prefs(), state::kAmbientSound));
    if (!mainCamera) {
        tb::GameObject* tagged = engine().findWithTag("MainCamera");
        mainCamera = tagged ? tagged->getComponent<tb::Camera>() : nullptr;
    }
    applyImageEffects(*mainCamera);
}

void Settings::start() {
    AmbientSound->setIsOn(on(prefs(), state::kAmbientSound));
    Shaft->setIsOn(on(prefs(), state::kShaft));
    amplifyColor->setIsOn(on(prefs(), state::kAmplifyColor));
    qualityDrop->setValue(state::get(prefs(), state::kQuality));
    resolutionDrop->setValue(state::get(prefs(), state::kResolution));
}

void Settings::Set_AmbientSound() { startSequence(AmbiantSound_Save()); }
void Settings::Set_Shaft() { startSequence(Shaft_Save()); }
void Settings::Set_AmplifyColor() { startSequence(amplifyColor_Save()); }

tb::Sequence Settings::AmbiantSound_Save() {
    co_await tb::EndOfFrame();
    bool isOn = AmbientSound->isOn();
    state::set(prefs(), state::kAmbientSound, flag(isOn));
    if (auto* loader = engine().findObjectOfType<SettingsLoader>()) playOrStop(loader->AmbiantSound, isOn);
}

tb::Sequence Settings::Shaft_Save() {
    co_await tb::EndOfFrame();
    state::set(prefs(), state::kShaft, flag(Shaft->isOn()));
    UpdateSettings();
}

tb::Sequence Settings::amplifyColor_Save() {
    co_await tb::EndOfFrame();
    state::set(prefs(), state::kAmplifyColor, flag(amplifyColor->isOn()));
    UpdateSettings();
}

void Settings::SetQualityLevel() {
    state::set(prefs(), state::kQuality, qualityDrop->value());
    engine().app().setQualityLevel(qualityDrop->value(), false);
}

void Settings::SetResolution() { state::set(prefs(), state::kResolution, resolutionDrop->value()); }

void Settings::UpdateSettings() {
    auto* loader = engine().findObjectOfType<SettingsLoader>();
    if (!loader || !loader->mainCamera) return;
    applyImageEffects(*loader->mainCamera);
}

void registerAyar(tb::Registry& r) {
    r.add<ayar>()
        .field("sesdeger", &ayar::sesdeger)
        .field("muzik", &ayar::muzik)
        .field("muzik2", &ayar::muzik2)
        .field("musicvolume", &ayar::musicvolume)
        .op("setvolume", &ayar::setvolume)
        .op("yuksek", &ayar::yuksek)
        .op("med", &ayar::med)
        .op("low", &ayar::low)
        .op("delete", &ayar::erase);
}

void registerKontrol(tb::Registry& r) {
    r.add<kontrol>()
        .field("kayitmenusu", &kontrol::kayitmenusu)
        .field("bir", &kontrol::bir)
        .field("iki", &kontrol::iki)
        .field("uc", &kontrol::uc)
        .op("kayit", &kontrol::kayit)
        .op("skydegis", &kontrol::skydegis)
        .op("skydegis2", &kontrol::skydegis2)
        .op("skydegis3", &kontrol::skydegis3)
        .op("yuksek", &kontrol::yuksek)
        .op("orta", &kontrol::orta)
        .op("lows", &kontrol::lows);
}

void registerSettings(tb::Registry& r) {
    r.add<Settings>()
        .field("AmbientSound", &Settings::AmbientSound)
        .field("Shaft", &Settings::Shaft)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("resolutionDrop", &Settings::resolutionDrop)
        .field("qualityDrop", &Settings::qualityDrop)
        .op("Set_AmbientSound", &Settings::Set_AmbientSound)
        .op("Set_Shaft", &Settings::Set_Shaft)
        .op("Set_AmplifyColor", &Settings::Set_AmplifyColor)
        .op("SetQualityLevel", &Settings::SetQualityLevel)
        .op("SetResolution", &Settings::SetResolution)
        .op("UpdateSettings", &Settings::UpdateSettings);
}

void registerSettingsLoader(tb::Registry& r) {
    r.add<SettingsLoader>()
        .field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .field("mainCamera", &SettingsLoader::mainCamera);
}

}  // namespace game
