// Profile, plates, settings and the main menu through the real engine; restarts go through
// the real SQLite store in a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

#include "app/register_all.h"
#include "menus/main_menu.h"
#include "menus/plates.h"
#include "menus/profile.h"
#include "menus/register.h"
#include "menus/settings.h"
#include "platform/builtin/audio_source.h"
#include "platform/builtin/register.h"
#include "platform/builtin/render_components.h"
#include "platform/store/sqlite_preference_store.h"
#include "support/game_test.h"

namespace {

// One small scene for the profile, plate and main menu tests. Components name their targets by
// path, so renaming an object means changing the paths that point at it. Logo3 starts active and
// the other two logos inactive, which lets a test tell the scene's own state from a chosen logo.
// Garage carries its input field and both its labels on one object, so "/Garage" fills all three
// references.
const char* kMenu = R"({"objects": [
    {"name": "Form", "components": [{"type": "profilsistem", "name": "/Name", "company": "/Company"}]},
    {"name": "Name", "components": [{"type": "InputField"}]},
    {"name": "Company", "components": [{"type": "InputField"}]},
    {"name": "Show", "components": [{"type": "profilcek", "sirket": "/L1", "sahip": "/L2", "bir": "/Logo1", "iki": "/Logo2", "uc": "/Logo3"}]},
    {"name": "L1", "components": [{"type": "Text"}]}, {"name": "L2", "components": [{"type": "Text"}]},
    {"name": "Logo1", "active": false}, {"name": "Logo2", "active": false}, {"name": "Logo3", "active": true},
    {"name": "Registration"},
    {"name": "Menu", "components": [{"type": "kontrol", "kayitmenusu": "/Registration"}, {"type": "giris"}]},
    {"name": "Rate"},
    {"name": "Rating", "components": [{"type": "ratesistem", "ratepanel": "/Rate"}]},
    {"name": "CompanyMenu", "active": false},
    {"name": "Gate", "components": [{"type": "sirketsistem", "sirketalmenu": "/CompanyMenu"}]},
    {"name": "Truck", "tag": "Player"}, {"name": "Rock", "tag": "kaya"},
    {"name": "Plate", "components": [{"type": "Text3D"}, {"type": "plakacek", "plaka": "/Plate"}]},
    {"name": "PlateForm", "components": [{"type": "InputField"}, {"type": "plakasistem", "yazi": "/PlateForm"}]},
    {"name": "Garage", "components": [{"type": "InputField"}, {"type": "Text3D"}, {"type": "Text"},
        {"type": "garajad", "yazi": "/Garage", "plaka": "/Garage", "asd": "/Garage"}]}
]})";

// The path must exist, since the result is used without a null check. An object under an inactive
// parent counts as inactive, even if it is switched on itself.
bool active(tbtest::GameTest& t, const char* path) { return t.engine.activeScene().findPath(path)->activeInHierarchy(); }

// Two different cases are covered: choosing a second logo through the form clears the first, and a
// save that already holds two is repaired by the component that shows them.
TEST(Profile, FormStoresNamesAndTheLowestChosenLogoWins) {
    tbtest::GameTest t(game::registerMenus);
    t.loadText("giris", kMenu);
    t.frames(1);
    EXPECT_EQ(t.component<tb::Text>("/L1")->text, "");
    EXPECT_TRUE(active(t, "/Logo3"));  // no logo chosen: the scene's own state stays

    auto* form = t.component<game::profilsistem>("/Form");
    t.component<tb::InputField>("/Name")->text = "Ayşe";
    form->SaveUsername();  // company left empty: stored empty
    EXPECT_EQ(t.store.getString("profilename"), "Ayşe");
    EXPECT_TRUE(t.store.hasKey("companyname"));
    // The second logo is chosen first and the first logo after it, so "logoiki" reads 0 only if
    // the later choice cleared the earlier one.
    form->logoiki();
    form->logobir();
    EXPECT_EQ(t.store.getInt("logobir"), 1);
    EXPECT_EQ(t.store.getInt("logoiki"), 0);
    EXPECT_EQ(t.store.getInt("logouc"), 0);
    // "logobir" is still 1 from above, so the store now holds the first and third logos. In the
    // next frame the lower one wins: "logouc" goes back to 0 in the store and only Logo1 shows.
    t.store.setInt("logouc", 1);  // a hand-edited save with two logos
    t.frames(1);
    EXPECT_EQ(t.store.getInt("logouc"), 0);
    EXPECT_TRUE(active(t, "/Logo1"));
    EXPECT_FALSE(active(t, "/Logo3"));
    EXPECT_EQ(t.component<tb::Text>("/L2")->text, "Ayşe");
}

TEST(Profile, CompanyMenuOpensForThePlayersTruckOnly) {
    tbtest::GameTest t(game::registerMenus);
    t.loadText("giris", kMenu);
    auto* gate = t.component<game::sirketsistem>("/Gate");
    // The trigger hooks take a component, so an Image is added to each object just to have one to
    // pass. The tag on its object is what sets the truck apart from the rock.
    tb::Component& truck = t.engine.activeScene().findPath("/Truck")->addComponent<tb::Image>();
    tb::Component& rock = t.engine.activeScene().findPath("/Rock")->addComponent<tb::Image>();
    gate->onTriggerEnter(rock);
    EXPECT_FALSE(active(t, "/CompanyMenu"));
    gate->onTriggerEnter(truck);
    // Leaving must not close the menu again, which is why the check comes after the exit call.
    gate->onTriggerExit(truck);
    EXPECT_TRUE(active(t, "/CompanyMenu"));
}

TEST(Plates, SavedTextsShowOnTheNextFrameAndStayIndependent) {
    tbtest::GameTest t(game::registerMenus);
    t.loadText("garaj", kMenu);
    t.frames(1);
    EXPECT_EQ(t.component<tb::Text3D>("/Plate")->text, "");
    // The typed text goes from the input field to the store when SaveUsername is called, and from
    // there to the label in the next frame. The form and the label hold no reference to each
    // other.
    t.component<tb::InputField>("/PlateForm")->text = "34 TB 2026";
    t.component<game::plakasistem>("/PlateForm")->SaveUsername();
    t.frames(1);
    EXPECT_EQ(t.component<tb::Text3D>("/Plate")->text, "34 TB 2026");
    // Both forms have a method named SaveUsername but must not share a key. Saving the plate
    // leaves "profiladi" empty, and saving the garage name further down leaves the plate under
    // "username".
    EXPECT_EQ(t.store.getString("profiladi"), "");
    t.component<tb::InputField>("/Garage")->text = "Usta";
    t.component<game::garajad>("/Garage")->SaveUsername();
    t.frames(1);
    EXPECT_EQ(t.component<tb::Text3D>("/Garage")->text, "Usta");
    EXPECT_EQ(t.component<tb::Text>("/Garage")->text, "Usta");
    EXPECT_EQ(t.store.getString("username"), "34 TB 2026");
}

TEST(MainMenu, StorePageIsThePrefixAndTheIdentifierAsTheyAre) {
    tbtest::GameTest t(game::registerMenus);
    // The prefix already ends with "id=", so the two settings are joined with nothing between them
    // and nothing is escaped or added.
    t.engine.app().settings.storePagePrefix = "https://store.example/details?id=";
    t.engine.app().settings.applicationId = "com.truckbay.game";
    t.loadText("giris", kMenu);
    auto* menu = t.component<game::giris>("/Menu");
    menu->rate();
    menu->more();  // no more-games address: nothing opens
    // The whole list is compared, which also proves that more() opened nothing.
    EXPECT_EQ(t.engine.app().openedUrls(), (std::vector<std::string>{"https://store.example/details?id=com.truckbay.game"}));
    menu->AC();
    t.frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "giris");
    // The menu is looked up again instead of reusing the pointer from before AC, since a scene
    // load replaces the components and would leave the old pointer dangling.
    menu = t.component<game::giris>("/Menu");
    menu->exitt();
    EXPECT_TRUE(t.engine.app().quitRequested());
}

// A player's machine: the same save folder across restarts of the game.
class Restarts : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run side by side out of each other's
    // save. The name is only there while a test runs, which holds for a fixture built for that
    // test.
    std::string dir = ::testing::TempDir() + "/menus_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string path() const { return dir + "/prefs.sqlite"; }
    void SetUp() override { std::filesystem::create_directories(dir); }
    // The stores are locals of run and onDisk, so their connections are closed before the folder
    // is removed.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs one session of the small menu scene on the saved store; `play` acts in it.
    template <class F>
    void session(F&& play) {
        // The text is handed on as the scene for any name, so a load asked for during the session
        // brings the same small scene again.
        run(game::registerMenus, kMenu, play);
    }
    // The same with the game's own main menu "giris" and everything the game registers.
    template <class F>
    void gameSession(F&& play) {
        // A null text leaves the loader installed by SceneFiles in place, so "giris" comes from
        // the game's content folder.
        run(game::registerAll, nullptr, play);
    }

    // What a fresh start of the game would read now: the file through a second connection.
    std::optional<int> onDisk(std::string_view key) {
        // Opens the same file anew and closes it on return. It sees only what the running session
        // has already committed, so a value still waiting for a flush would not be found.
        tb::Log log;
        tb::SqlitePreferenceStore reader(path(), log);
        // A missing key gives nullopt and not 0, so the tests can tell "not recorded" from a
        // stored zero.
        if (!reader.hasKey(key)) return std::nullopt;
        return reader.getInt(key);
    }

    static bool shown(tb::Engine& e, const char* path) { return e.activeScene().findPath(path)->activeInHierarchy(); }
    // Does by hand what the tests outside this fixture get from GameTest. Input is begun before
    // each engine frame, and the fixed step of 1/60 s keeps the timing the same on any machine.
    static void frames(tb::Engine& e, int n) {
        for (int i = 0; i < n; ++i) {
            e.input().beginFrame();
            e.frame(1.0 / 60);
        }
    }
    // The result says whether the press was taken, and the tests assert on it. A button that is
    // missing or cannot be pressed then stops the test there, not at a later check that is harder
    // to read.
    static bool press(tb::Engine& e, const std::string& path) {
        return e.service<tb::UiSystem>().press(path);
    }
    static int errors(tb::Engine& e) {
        int n = 0;
        // The comparison adds 1 for an error line and 0 for any other.
        for (const auto& l : e.log().lines()) n += l.level == tb::LogLevel::Error;
        return n;
    }

private:
    // One start of the game from an empty process state; only the file in dir carries over. A
    // failed ASSERT here leaves this function alone, so the test goes on to its next session.
    template <class F>
    void run(void (*registrar)(tb::Registry&), const char* text, F&& play) {
        tb::Log log;
        // The store is declared before the engine that refers to it and so is destroyed after it.
        // Swapping the two would leave the engine with a dead store while it shuts down.
        tb::SqlitePreferenceStore store(path(), log);
        tb::Engine engine(store);
        engine.service<tb::UiSystem>();
        tb::Registry registry;
        tb::registerBuiltins(registry);
        registrar(registry);
        tb::SceneFiles files(registry, TB_CONTENT_DIR);
        files.addContentDir(TB_TEST_CONTENT_DIR);
        files.install(engine);
        // This has to come before the first scene load, since the tests expect the saved window
        // size and volume to be set by then.
        game::applySavedSettings(engine);  // as a start of the game does
        // The replacement loader holds files and text by reference. That works because scenes are
        // loaded only while this function runs.
        if (text)
            engine.setSceneLoader([&](const std::string&, tb::Scene& into, std::string&) {
                files.loadSceneText(text, "menu", into);
                return true;
            });
        ASSERT_TRUE(engine.loadSceneNow("giris"));
        frames(engine, 1);
        play(engine, store);
        // An error logged at any point of the session fails the test, including during
        // registration, loading and play.
        EXPECT_EQ(errors(engine), 0);
    }
};

// Three starts on one file: the first stores a value that must not count, the second records both
// answers, and the third must show neither prompt.
TEST_F(Restarts, RegistrationAndRatePromptShowUntilRecordedOnce) {
    session([](tb::Engine& e, tb::PreferenceStore& store) {
        EXPECT_TRUE(shown(e, "/Registration"));
        EXPECT_TRUE(shown(e, "/Rate"));
        store.setInt("rate", 2);  // only 1 hides the prompt
    });
    session([this](tb::Engine& e, tb::PreferenceStore&) {
        EXPECT_TRUE(shown(e, "/Rate"));
        // Both flush at once: the file has them while this session still runs, so the next
        // start sees them even if the game is killed now.
        ASSERT_EQ(onDisk("kayit"), std::nullopt);
        // Checked before the two calls, so the values read afterwards can only come from them.
        // "rate" is still the 2 of the session before, which also shows that it survived the
        // restart.
        ASSERT_EQ(onDisk("rate"), 2);
        e.findObjectOfType<game::kontrol>()->kayit();
        EXPECT_EQ(onDisk("kayit"), 1);
        e.findObjectOfType<game::ratesistem>()->ratekaydet();
        EXPECT_EQ(onDisk("rate"), 1);
    });
    session([](tb::Engine& e, tb::PreferenceStore&) {
        EXPECT_FALSE(shown(e, "/Registration"));
        EXPECT_FALSE(shown(e, "/Rate"));
    });
}

TEST_F(Restarts, SettingsChosenInTheMenuAreThereAfterARestart) {
    gameSession([](tb::Engine& e, tb::PreferenceStore&) {
        ASSERT_TRUE(press(e, "/Canvas/SettingsButton"));
        frames(e, 1);
        auto toggle = [&](const char* name) {
            return e.activeScene().findPath(name)->getComponent<tb::Toggle>();
        };
        auto drop = [&](const char* name) {
            return e.activeScene().findPath(name)->getComponent<tb::Dropdown>();
        };
        ASSERT_TRUE(toggle("/Canvas/Settings/AmbientSound")->isOn()) << "on from the first-run defaults";
        // Posted events do not run here but in the frame below, as clicks do. They hold the two
        // lookup helpers by reference, so that frame must run before this function returns.
        e.postUiEvent([&] { toggle("/Canvas/Settings/AmbientSound")->setIsOn(false); });
        e.postUiEvent([&] { toggle("/Canvas/Settings/Shaft")->setIsOn(true); });
        e.postUiEvent([&] { toggle("/Canvas/Settings/Bloom")->setIsOn(true); });
        e.postUiEvent([&] { drop("/Canvas/Settings/Quality")->setValue(1); });
        e.postUiEvent([&] { drop("/Canvas/Settings/Resolution")->setValue(2); });
        frames(e, 1);
    });
    // The settings panel is not opened this time. The controls must already carry the saved values
    // after the load and the first frame.
    gameSession([](tb::Engine& e, tb::PreferenceStore&) {
        auto find = [&](const char* name) { return e.activeScene().findPath(name); };
        EXPECT_FALSE(find("/Canvas/Settings/AmbientSound")->getComponent<tb::Toggle>()->isOn());
        EXPECT_TRUE(find("/Canvas/Settings/Shaft")->getComponent<tb::Toggle>()->isOn());
        EXPECT_TRUE(find("/Canvas/Settings/Bloom")->getComponent<tb::Toggle>()->isOn());
        EXPECT_EQ(find("/Canvas/Settings/Quality")->getComponent<tb::Dropdown>()->value(), 1);
        EXPECT_EQ(find("/Canvas/Settings/Resolution")->getComponent<tb::Dropdown>()->value(), 2);
        // And they are applied, not only shown.
        EXPECT_FALSE(find("/Ambient")->getComponent<tb::AudioSource>()->isPlaying());
        EXPECT_TRUE(find("/MenuCamera")->getComponent<tb::SunShafts>()->enabled());
        EXPECT_TRUE(find("/MenuCamera")->getComponent<tb::Bloom>()->enabled());
        EXPECT_EQ(e.app().qualityLevel(), 1);
    });
}

TEST_F(Restarts, ScreenSizeAndVolumeChosenInTheMenuApplyAndAreThereAtTheNextStart) {
    gameSession([](tb::Engine& e, tb::PreferenceStore& store) {
        auto* drop = e.activeScene().findPath("/Canvas/Settings/Resolution")->getComponent<tb::Dropdown>();
        // The slider and the sound volume share the range 0 to 1, so a slider at 0.25 is expected
        // as exactly that volume.
        auto* volume = e.activeScene().findPath("/Canvas/Settings/Volume")->getComponent<tb::Slider>();
        // Nothing chosen yet: the box reads the window as it is, not the first choice.
        EXPECT_EQ(drop->caption, "1280 x 720");
        EXPECT_EQ(drop->value(), 1);
        EXPECT_FLOAT_EQ(volume->value(), 1);
        EXPECT_FLOAT_EQ(e.app().soundVolume(), 1);

        // The index is what gets stored, not the size: picking 2 saves "Resolution" as 2 and asks
        // for 1920 x 1080.
        e.postUiEvent([&] { drop->pick(2); });
        e.postUiEvent([&] { volume->setValue(0.25f); });
        frames(e, 1);
        EXPECT_EQ(store.getInt("Resolution"), 2);
        EXPECT_EQ(e.app().resolution().width, 1920);
        EXPECT_EQ(e.app().resolution().height, 1080);
        EXPECT_FALSE(e.app().resolution().fullScreen);
        EXPECT_EQ(drop->caption, "1920 x 1080");
        EXPECT_FLOAT_EQ(e.app().soundVolume(), 0.25f);
    });
    gameSession([](tb::Engine& e, tb::PreferenceStore&) {
        // Applied before the first scene, as the window opens.
        EXPECT_EQ(e.app().resolution().width, 1920);
        EXPECT_EQ(e.app().resolution().height, 1080);
        EXPECT_FLOAT_EQ(e.app().soundVolume(), 0.25f);
        auto find = [&](const char* name) { return e.activeScene().findPath(name); };
        EXPECT_FLOAT_EQ(find("/Canvas/Settings/Volume")->getComponent<tb::Slider>()->value(), 0.25f);
        EXPECT_EQ(find("/Canvas/Settings/Resolution")->getComponent<tb::Dropdown>()->value(), 2);
    });
}

// The controls follow the state of the running game, not the stored choice. So a change made
// elsewhere, or by the window itself, must show up after one frame.
TEST_F(Restarts, SettingsMarkWhatIsInEffect) {
    gameSession([](tb::Engine& e, tb::PreferenceStore& store) {
        auto find = [&](const std::string& name) {
            return e.activeScene().findPath("/Canvas/Settings/" + name);
        };
        auto marked = [&](const char* name) { return find(name)->getComponent<tb::Button>()->selected; };
        auto* quality = find("Quality")->getComponent<tb::Dropdown>();
        auto* resolution = find("Resolution")->getComponent<tb::Dropdown>();
        ASSERT_TRUE(press(e, "/Canvas/SettingsButton"));
        frames(e, 1);
        EXPECT_TRUE(marked("Day"));  // the menu's own sky
        EXPECT_FALSE(marked("Dusk"));
        EXPECT_TRUE(marked("Wheel"));  // nothing chosen: the steering wheel
        EXPECT_FALSE(marked("Tilt"));

        ASSERT_TRUE(press(e, "/Canvas/Settings/Dusk"));
        ASSERT_TRUE(press(e, "/Canvas/Settings/Tilt"));
        frames(e, 1);
        EXPECT_FALSE(marked("Day"));
        EXPECT_TRUE(marked("Dusk"));
        EXPECT_FALSE(marked("Wheel"));
        EXPECT_TRUE(marked("Tilt"));

        // A quality button elsewhere (the failure panel's) changes the engine, not the save.
        store.setInt("Quality", 2);
        // The save says 2 and the engine now runs at 0. The box must show 0, which proves that it
        // reads the engine.
        e.app().setQualityLevel(0);
        frames(e, 1);
        EXPECT_EQ(quality->value(), 0);

        struct Window {
            int width, height;
            bool fullScreen;
            int drawnAt;  // rows chosen for full screen, 0 for the screen's own
            const char* shown;
            int marked;  // -1: none of the choices, the last marked stays
        } windows[] = {
            {1024, 768, false, 0, "1024 x 768", -1},  // resized by hand, or a 4:3 screen
            {900, 506, false, 0, "900 x 506", 0},
            {1920, 1080, true, 0, "1920 x 1080", 2},    // full screen at the screen's size
            {1920, 1080, true, 720, "1280 x 720", 1},   // full screen drawn at 720 rows
            {1920, 1200, true, 720, "1152 x 720", -1},  // 16:10
        };
        // Holds the entry marked before each window. A row with -1 expects that same entry again,
        // so the outcome depends on the order of the rows: the last one keeps the 1 left by the
        // row above it.
        int last = resolution->value();
        for (const Window& w : windows) {
            // Asks for a 16:9 picture with the row's height: 720 * 16 / 9 = 1280. Rows with 0 skip
            // this and only report a new window.
            if (w.drawnAt) e.app().setResolution(w.drawnAt * 16 / 9, w.drawnAt, true);
            // Reports the real size of the window or screen. The caption then takes its width from
            // that shape: 720 rows on a 1920 x 1200 screen are 1920 * 720 / 1200 = 1152 wide,
            // which fits no choice although the height does.
            e.app().windowResized(w.width, w.height, w.fullScreen);
            frames(e, 1);
            EXPECT_EQ(resolution->caption, w.shown);
            EXPECT_EQ(resolution->value(), w.marked < 0 ? last : w.marked) << w.shown;
            last = resolution->value();
        }
        // Moving the mark must not run the same path as a pick by the player. Otherwise resizing
        // the window would overwrite the saved choice.
        EXPECT_FALSE(store.hasKey("Resolution")) << "marking is not choosing";
    });
}

TEST(Settings, AResolutionChoiceSizesTheWindowOrTheFullScreenPicture) {
    struct Case {
        bool fullScreen;
        int choice;
        // The expected size, and the height the full screen picture is drawn at. That last value
        // is 0 as long as no choice has been applied.
        int width, height, drawnAt;
    } cases[] = {
        {false, 0, 900, 506, 506},
        {false, 2, 1920, 1080, 1080},
        {true, 0, 900, 506, 506},  // the screen keeps its size, the scene is drawn at 506 rows
        {true, 1, 1280, 720, 720},
        {false, 3, 1280, 720, 0},  // not a choice: nothing changes
        {false, -1, 1280, 720, 0},
    };
    // Each case gets a fresh game, so the 1280 x 720 start and the drawn height of 0 are not left
    // over from the case before.
    for (const Case& c : cases) {
        tbtest::GameTest t(game::registerMenus);
        t.engine.app().windowResized(1280, 720, c.fullScreen);
        // Choices 0, 1 and 2 stand for 506, 720 and 1080 rows at 16:9, so 506 rows give 900
        // columns after rounding 899.6. An index outside them must be ignored, not pulled to the
        // nearest one.
        game::applyResolutionChoice(t.engine, c.choice);
        tb::AppServices::Resolution r = t.engine.app().resolution();
        EXPECT_EQ(r.width, c.width) << c.choice;
        EXPECT_EQ(r.height, c.height) << c.choice;
        EXPECT_EQ(r.fullScreen, c.fullScreen) << c.choice;
        EXPECT_EQ(r.fullScreenHeight, c.drawnAt) << c.choice;
    }
}

TEST(Settings, ASavedScreenSizeOrVolumeOutOfRangeIsLeftForASafeOne) {
    struct Case {
        // Empty means the key is not written at all, which is a different case from a stored 0.
        // Both 0 and 0.0f are valid: the smallest window and silence.
        std::optional<int> resolution;
        std::optional<float> volume;
        int height;  // of the window asked for at the start
        float loudness;
    } cases[] = {
        {std::nullopt, std::nullopt, 720, 1},
        {0, 0.0f, 506, 0},
        {7, 3.5f, 720, 1},     // damaged: no such choice, the loudest there is
        {720, -1.0f, 720, 0},  // a height is the follow camera's, in its scene
        {-2, std::numeric_limits<float>::quiet_NaN(), 720, 1},
    };
    for (const Case& c : cases) {
        tbtest::GameTest t(game::registerMenus);
        // Values go straight into the store, past the menu's own limits, as a damaged save would
        // hold them.
        if (c.resolution) t.store.setInt("Resolution", *c.resolution);
        if (c.volume) t.store.setFloat("SoundVolume", *c.volume);
        game::applySavedSettings(t.engine);
        // The -99 only labels a failure for the rows where nothing was stored.
        EXPECT_EQ(t.engine.app().resolution().height, c.height) << c.resolution.value_or(-99);
        // Volumes beyond the range go to its nearer end, so 3.5 becomes 1 and -1 becomes 0. NaN
        // compares false with both limits, so limiting by comparison alone would let it through.
        // Full volume is expected for it.
        EXPECT_FLOAT_EQ(t.engine.app().soundVolume(), c.loudness) << c.volume.value_or(-99);
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
    }
}

TEST_F(Restarts, EraseBringsBackTheFirstRun) {
    gameSession([](tb::Engine& e, tb::PreferenceStore& store) {
        // The register form stands for "never played": it shows on an empty save, goes away once
        // both pages are filled in, and must be back after the erase.
        ASSERT_TRUE(shown(e, "/Canvas/Register"));
        ASSERT_TRUE(e.service<tb::UiSystem>().type("/Canvas/Register/First/Name", "Ali"));
        ASSERT_TRUE(press(e, "/Canvas/Register/First/Next"));
        ASSERT_TRUE(press(e, "/Canvas/Register/Last/Done"));
        frames(e, 1);
        ASSERT_FALSE(shown(e, "/Canvas/Register"));
        store.setInt("Coins", 9000);  // as after some play
        // "Truck2" is not set again on a first run, so its absence proves the erase. "Coins" is
        // set again, so there the value has to change from 9000 to 1400.
        store.setInt("Truck2", 3);

        ASSERT_TRUE(press(e, "/Canvas/SettingsButton"));
        ASSERT_TRUE(press(e, "/Canvas/Settings/Erase"));
        ASSERT_TRUE(press(e, "/Canvas/Settings/Confirm/Yes"));  // erase, then the main menu again
        frames(e, 2);
        EXPECT_TRUE(shown(e, "/Canvas/Register"));
        // The store is not empty here. Coming back to the main menu after the erase has already
        // written the first-run values again.
        EXPECT_EQ(store.getInt("Coins"), 1400);
        EXPECT_EQ(store.getInt("FirstRun"), 3);
        EXPECT_FALSE(store.hasKey("Truck2"));
    });
    // A restart must still find a first run. The erased keys stay away on disk too, and the
    // starting values were saved, not just held in memory.
    gameSession([](tb::Engine& e, tb::PreferenceStore& store) {
        EXPECT_TRUE(shown(e, "/Canvas/Register"));
        EXPECT_FALSE(store.hasKey("kayit"));
        EXPECT_FALSE(store.hasKey("profilename"));
        EXPECT_FALSE(store.hasKey("Truck2"));
        EXPECT_EQ(store.getInt("Coins"), 1400);
        EXPECT_EQ(store.getInt("Truck0"), 3);
        EXPECT_EQ(store.getInt("0Horn0"), 3);
        EXPECT_EQ(store.getInt("AmbientSound"), 3);
    });
}

// A level scene with the settings panel and without the menu around it. Each toggle and dropdown
// calls back into the Settings component on Panel, and that component names the same controls by
// path, so the two sides have to be changed together. The dropdown texts are only labels: what
// reaches the setter is the index.
const char* kSettings = R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "SunShafts"}, {"type": "Bloom"}]},
    {"name": "Ambient", "components": [{"type": "AudioSource", "clip": "ambient", "loop": true}]},
    {"name": "Loader", "components": [{"type": "SettingsLoader", "AmbiantSound": "/Ambient"}]},
    {"name": "Panel", "components": [{"type": "Settings", "AmbientSound": "/TA", "Shaft": "/TS", "amplifyColor": "/TB",
                                      "resolutionDrop": "/DR", "qualityDrop": "/DQ"},
                                     {"type": "ayar"}, {"type": "kontrol", "kayitmenusu": "/Registration"}]},
    {"name": "Registration"},
    {"name": "TA", "components": [{"type": "Toggle", "onValueChanged": [{"target": "/Panel", "component": "Settings", "op": "Set_AmbientSound"}]}]},
    {"name": "TS", "components": [{"type": "Toggle", "onValueChanged": [{"target": "/Panel", "component": "Settings", "op": "Set_Shaft"}]}]},
    {"name": "TB", "components": [{"type": "Toggle", "onValueChanged": [{"target": "/Panel", "component": "Settings", "op": "Set_AmplifyColor"}]}]},
    {"name": "DR", "components": [{"type": "Dropdown", "options": ["506", "720", "1080"],
        "onValueChanged": [{"target": "/Panel", "component": "Settings", "op": "SetResolution"}]}]},
    {"name": "DQ", "components": [{"type": "Dropdown", "options": ["Low", "Medium", "High"],
        "onValueChanged": [{"target": "/Panel", "component": "Settings", "op": "SetQualityLevel"}]}]}
]})";

TEST(Settings, StoredChoicesApplyAtStartAndTogglesSaveAtTheEndOfTheFrame) {
    tbtest::GameTest t(game::registerMenus);
    // The clip is made known before the scene loads, because the audio source refers to it by
    // name.
    t.engine.clips().getOrCreate("ambient");
    t.store.setInt("AmbientSound", 3);  // as the first-run defaults leave it
    t.store.setInt("Quality", 9);        // outside the options: clamped
    t.loadText("level", kSettings);
    t.frames(1);
    EXPECT_TRUE(t.component<tb::AudioSource>("/Ambient")->isPlaying());
    // Nothing is stored for the shafts or the bloom, and a missing key means off. Ambient sound
    // plays only because its key was set above.
    EXPECT_FALSE(t.component<tb::SunShafts>("/Camera")->enabled());
    EXPECT_FALSE(t.component<tb::Bloom>("/Camera")->enabled());
    // The stored 9 falls on the last of the three options, index 2.
    EXPECT_EQ(t.component<tb::Dropdown>("/DQ")->value(), 2);

    // Both toggles are posted and take effect within one frame. On is stored as 3 and off as 0,
    // the same 3 that the first-run values use.
    t.engine.postUiEvent([&] { t.component<tb::Toggle>("/TS")->setIsOn(true); });
    t.engine.postUiEvent([&] { t.component<tb::Toggle>("/TA")->setIsOn(false); });
    t.frames(1);
    EXPECT_EQ(t.store.getInt("Shaft"), 3);
    EXPECT_EQ(t.store.getInt("AmbientSound"), 0);
    EXPECT_TRUE(t.component<tb::SunShafts>("/Camera")->enabled());
    EXPECT_FALSE(t.component<tb::AudioSource>("/Ambient")->isPlaying());

    // Set directly and not as a posted event, so the store and the window are expected to follow
    // at once, without a frame in between.
    t.component<tb::Dropdown>("/DR")->setValue(1);
    EXPECT_EQ(t.store.getInt("Resolution"), 1);
    EXPECT_EQ(t.engine.app().resolution().height, 720);  // the second choice, 1280 x 720
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

TEST(Settings, SkyLastsUntilTheNextLoadAndQualityBeyondIt) {
    tbtest::GameTest t(game::registerMenus);
    // The scene is defined under a name and not just loaded from text, because the reload further
    // down has to find it again.
    t.defineScene("level", R"({"materials": {"Day": {"color": [1, 1, 1]}, "Night": {"color": [0, 0, 0.2]}}, "skybox": "Day",
        "objects": [{"name": "K", "components": [{"type": "kontrol", "kayitmenusu": "/Registration", "iki": "Night"},
                                                  {"type": "ayar"}]},
                    {"name": "Registration"}]})");
    t.load("level");
    // The sky belongs to the loaded scene and the quality level to the application. The reload
    // therefore brings back "Day" from the scene's own data, while level 0 stays.
    t.component<game::kontrol>("/K")->skydegis2();
    t.component<game::ayar>("/K")->low();
    EXPECT_EQ(t.engine.activeScene().skybox->name, "Night");
    t.engine.reloadActiveScene();
    t.frames(1);
    EXPECT_EQ(t.engine.activeScene().skybox->name, "Day");
    EXPECT_EQ(t.engine.app().qualityLevel(), 0);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

TEST(Settings, DeleteErasesEveryKeyOfEveryPart) {
    tbtest::GameTest t(game::registerMenus);
    t.engine.clips().getOrCreate("ambient");
    t.loadText("level", kSettings);
    t.frames(1);
    // Keys from different parts of the game: registration, money, first run, settings and a
    // truck's horn. Erasing must not work from a list that knows only the menu's own keys.
    for (const char* key : {"kayit", "Coins", "FirstRun", "Shaft", "12Horn3"}) t.store.setInt(key, 3);
    // Rebinding writes to the store and also changes the keys in memory. The erase has to undo
    // both, or Horn would stay on J until the next start.
    t.engine.input().bindings().rebind(tb::Action::Horn, tb::Key::J, t.store);
    t.component<game::ayar>("/Panel")->erase();
    // Checked right after the call with no frame or load in between, so no starting values have
    // been written back yet.
    EXPECT_TRUE(t.store.entries().empty());
    EXPECT_EQ(t.engine.input().bindings().of(tb::Action::Horn).key, tb::Key::H)
        << "the player's keys went with the save";
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();
}

}  // namespace

namespace {

TEST(AdHooks, WithoutAnAdManagerTheyDoNothing) {
    tbtest::GameTest t(game::registerMenus);
    // Only the two hooks are in the scene. Three frames give them the chance to start and update
    // without a manager to talk to, and any error they log would be counted.
    t.loadText("giris", R"({"objects": [{"name": "H", "components": [{"type": "ReklamInterstitial"}, {"type": "removebanner"}]}]})");
    t.frames(3);
    EXPECT_EQ(t.errorCount(), 0);
}

}  // namespace
