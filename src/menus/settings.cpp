/*
 * Carries the player's choices between the preference store, the widgets and the engine. Free
 * functions push saved values out: volume and screen size at game start, sun shafts and bloom for
 * a camera. The components answer widget events by applying the change, storing it, or both; the
 * three toggle handlers do so in sequences that first wait for the end of the frame. Settings
 * reaches the ambient sound and the camera through the scene's SettingsLoader, and re-reads the
 * engine every frame so that the panel shows what is in effect.
 */
#include "menus/settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
bool on(tb::PreferenceStore& prefs, const state::IntKey& key) { return state::isOn(state::get(prefs, key)); }
// A set switch is stored as kFlagOn, not as 1, so a toggle's state has to pass through here before
// it is written.
int flag(bool v) { return v ? state::kFlagOn : 0; }
// The ambient sound follows its switch both when a scene starts and when the switch is flipped.
void playOrStop(const tb::Ref<tb::AudioSource>& sound, bool play) {
    if (play)
        sound->Play();
    else
        sound->Stop();
}
}  // namespace

// Each effect is set to its key's state either way, so calling this again after a key was cleared
// also turns the effect off. UpdateSettings relies on that.
void applyImageEffects(tb::Camera& camera) {
    tb::PreferenceStore& prefs = camera.prefs();
    if (auto* shafts = camera.getComponent<tb::SunShafts>()) shafts->setEnabled(on(prefs, state::kShaft));
    if (auto* bloom = camera.getComponent<tb::Bloom>()) bloom->setEnabled(on(prefs, state::kAmplifyColor));
}

std::string screenSizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

void applyResolutionChoice(tb::Engine& engine, int index) {
    // The sign is tested first, so the cast to size_t below only ever sees 0, 1 or 2.
    if (index < 0 || index >= int(kScreenSizes.size())) {
        engine.log().info("Resolution: no screen size for the choice " + std::to_string(index) +
                          "; the screen stays as it is");
        return;
    }
    const ScreenSize& size = kScreenSizes[size_t(index)];
    // The current full-screen state is passed back in, so a choice changes the size and leaves the
    // window mode alone.
    engine.app().setResolution(size.width, size.height, engine.app().windowSize().fullScreen);
}

float savedVolume(const tb::PreferenceStore& prefs) {
    // A missing key has to be told apart from a stored 0, which is a silence the player chose.
    if (!prefs.hasKey(state::kSoundVolume.text())) return 1;
    float v = state::get(prefs, state::kSoundVolume);
    // NaN would pass through clamp unchanged, because its comparisons are false, so it is caught
    // first. A stored 1.7 gives 1, -0.2 gives 0 and NaN gives 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void applySavedSettings(tb::Engine& engine) {
    const tb::PreferenceStore& prefs = engine.prefs();
    // The volume comes before the early return below, so it is applied even when no screen size
    // was ever chosen.
    engine.app().setSoundVolume(savedVolume(prefs));
    // Absent, "Resolution" reads as the first choice, which nobody chose. Heights (506, 720,
    // 1080) are the follow camera's to apply when a driving scene starts.
    if (!prefs.hasKey(state::kResolution.text())) return;
    int index = state::get(prefs, state::kResolution);
    // A stored 1 sets 1280 x 720. A stored height such as 720 fails this test and is passed over
    // without the log line that applyResolutionChoice would write.
    if (index >= 0 && index < int(kScreenSizes.size())) applyResolutionChoice(engine, index);
}

void ayar::start() {
    musicvolume = savedVolume(prefs());
    // Showing the saved value must not count as the player moving the slider, so no change event
    // is raised. A panel without a slider still applies the volume.
    if (sesdeger) sesdeger->setValueWithoutNotify(musicvolume);
    engine().app().setSoundVolume(musicvolume);
}

void ayar::setvolume(float vol) {
    musicvolume = vol;
    engine().app().setSoundVolume(vol);
    // What is saved is the volume the engine reports after the change, not the raw argument, so
    // the key matches the level in effect.
    state::set(prefs(), state::kSoundVolume, engine().app().soundVolume());
}

// These three presets change the engine's level and leave kQuality as it was. The Settings panel
// still shows the new level, since markChoices reads it from the engine.
void ayar::yuksek() { engine().app().setQualityLevel(2, true); }
void ayar::med() { engine().app().setQualityLevel(1, true); }
void ayar::low() { engine().app().setQualityLevel(0, true); }
// This empties the whole store, not just this menu's keys. Volume, quality and screen size already
// in force stay until something sets them again.
void ayar::erase() {
    prefs().deleteAll();
    // The player's keys went with the save: the ones in force must not outlive it.
    input().bindings() = tb::InputBindings();
}

// The menu shows until the key holds exactly 1, the value kayit() writes; any other value shows
// it.
void kontrol::start() { kayitmenusu->setActive(state::get(prefs(), state::kKayit) != 1); }

void kontrol::kayit() {
    state::set(prefs(), state::kKayit, 1);
    // Flushed at once, so that the answer does not wait for a later write of the store.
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
    // A camera assigned through the registered field wins, and the tag is searched only without
    // one. The result stays in the field because Settings::UpdateSettings applies later switches
    // through it.
    if (!mainCamera) {
        tb::GameObject* tagged = engine().findWithTag("MainCamera");
        mainCamera = tagged ? tagged->getComponent<tb::Camera>() : nullptr;
    }
    applyImageEffects(*mainCamera);
}

void Settings::start() {
    // The setters below may raise change events that call this panel's own handlers. While the
    // flag is up, SetResolution does not resize the window.
    restoring_ = true;
    AmbientSound->setIsOn(on(prefs(), state::kAmbientSound));
    Shaft->setIsOn(on(prefs(), state::kShaft));
    amplifyColor->setIsOn(on(prefs(), state::kAmplifyColor));
    qualityDrop->setValue(state::get(prefs(), state::kQuality));
    resolutionDrop->setValue(state::get(prefs(), state::kResolution));
    restoring_ = false;
    // Looked up once and kept, since markChoices needs the sky materials every frame.
    skies_ = engine().findObjectOfType<kontrol>();
    markChoices();
}

void Settings::update() { markChoices(); }

void Settings::markChoices() {
    tb::AppServices& app = engine().app();
    // This runs every frame, so it must not notify: a change event here would look like a pick by
    // the player and could overwrite the saved quality.
    qualityDrop->setValueWithoutNotify(app.qualityLevel());

    // The picture's size: the window's, or in full screen the size the scene is drawn at.
    tb::AppServices::WindowSize window = app.windowSize();
    int width = window.width, height = window.height;
    int drawn = app.resolution().fullScreenHeight;
    // In a 1920 x 1080 full-screen window drawn at height 720, the width becomes 1920 * 720 / 1080
    // = 1280 and the caption reads "1280 x 720". Requiring drawn to be above 0 and below height
    // also keeps the divisor above zero.
    if (window.fullScreen && drawn > 0 && drawn < height) {
        width = int(std::lround(double(width) * drawn / height));
        height = drawn;
    }
    // The option that reads as that size is the one in effect; the box reads the size itself.
    resolutionDrop->caption = screenSizeText(width, height);
    const std::vector<std::string>& sizes = resolutionDrop->options;
    // The match is on the exact text, so the options must be written as screenSizeText writes
    // them. A window dragged to some other size matches none: the selected index stays and only
    // the caption changes.
    if (auto match = std::find(sizes.begin(), sizes.end(), resolutionDrop->caption); match != sizes.end())
        resolutionDrop->setValueWithoutNotify(int(match - sizes.begin()));

    if (!skyButtons.empty()) {
        const kontrol* skies = skies_.get();
        const std::shared_ptr<tb::Material> choices[] = {
            skies ? skies->bir : nullptr, skies ? skies->iki : nullptr, skies ? skies->uc : nullptr};
        const std::shared_ptr<tb::Material>& sky = scene().skybox;
        // Without a kontrol in the scene the choices are all null, and the test of sky keeps a
        // scene with no sky from matching them. Buttons past the third are never selected.
        for (size_t i = 0; i < skyButtons.size(); ++i)
            if (skyButtons[i]) skyButtons[i]->selected = i < std::size(choices) && sky && sky == choices[i];
    }
    // With the default values 0, 1 and 3, a stored 3 selects the third button and a stored 2
    // selects none. A button that has no value in the list is deselected.
    int steering = state::get(prefs(), state::kControll);
    for (size_t i = 0; i < steeringButtons.size(); ++i)
        if (steeringButtons[i])
            steeringButtons[i]->selected = i < steeringValues.size() && steeringValues[i] == steering;
}

void Settings::Set_AmbientSound() { startSequence(AmbiantSound_Save()); }
void Settings::Set_Shaft() { startSequence(Shaft_Save()); }
void Settings::Set_AmplifyColor() { startSequence(amplifyColor_Save()); }

tb::Sequence Settings::AmbiantSound_Save() {
    // The toggle is read only after the wait, so what gets stored is its state at the end of the
    // frame, even if it was flipped more than once.
    co_await tb::EndOfFrame();
    bool isOn = AmbientSound->isOn();
    state::set(prefs(), state::kAmbientSound, flag(isOn));
    // A scene without a SettingsLoader only saves the choice; the next loader to start picks it
    // up.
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

// There is no restoring_ test here, unlike in SetResolution: a call made during start() applies
// the saved quality as well.
void Settings::SetQualityLevel() {
    state::set(prefs(), state::kQuality, qualityDrop->value());
    engine().app().setQualityLevel(qualityDrop->value(), false);
}

void Settings::SetResolution() {
    state::set(prefs(), state::kResolution, resolutionDrop->value());
    // Restoring the panel must leave the window alone; only a pick made afterwards resizes it.
    if (!restoring_) applyResolutionChoice(engine(), resolutionDrop->value());
}

void Settings::UpdateSettings() {
    auto* loader = engine().findObjectOfType<SettingsLoader>();
    // With no loader or camera there is nothing to change now. The keys are already saved, and
    // SettingsLoader::start applies them later.
    if (!loader || !loader->mainCamera) return;
    applyImageEffects(*loader->mainCamera);
}

// The operation is named "delete", which C++ reserves as a keyword, hence the method name erase.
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

// The saving sequences are private and not registered; the Set_ operations are the way in to them.
void registerSettings(tb::Registry& r) {
    r.add<Settings>()
        .field("AmbientSound", &Settings::AmbientSound)
        .field("Shaft", &Settings::Shaft)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("resolutionDrop", &Settings::resolutionDrop)
        .field("qualityDrop", &Settings::qualityDrop)
        .field("skyButtons", &Settings::skyButtons)
        .field("steeringButtons", &Settings::steeringButtons)
        .field("steeringValues", &Settings::steeringValues)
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
