// Scene files through the real loader: every value kind, every error kind with its message,
// prefabs with overrides, and the UI bindings with each argument kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/builtin/register.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace {

// Registries pair their names with these values by position, so reordering the values changes what
// a name in a scene file means.
enum class Mode { Off, Slow, Fast };

// Has a field for each kind of value these tests load. Several defaults are deliberately not zero
// or empty, such as 7, 1.5 and "none", so a field the file leaves out can be told from one that
// was cleared.
class Probe : public tb::Component {
public:
    int count = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "none";
    tb::Vec3 offset{};
    tb::Quat turn = tb::Quat::identity();
    tb::Color tint = tb::Color::white();
    Mode mode = Mode::Off;
    tb::Ref<tb::GameObject> self;
    tb::Ref<tb::Transform> place;
    tb::Ref<Probe> peer;
    std::vector<int> table;
    std::vector<tb::Ref<tb::GameObject>> objects;
    std::shared_ptr<tb::Material> paint;
    std::shared_ptr<const tb::Prefab> spawn;
    std::shared_ptr<tb::AudioClip> sound;

    // The operations append here, so a test can check which ran, with what argument and in what
    // order. It is not registered as a field, so scene files cannot set it.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    // std::to_string prints six decimals, so 0.5 is logged as "SetSpeed 0.500000".
    void SetSpeed(float f) { calls.push_back("SetSpeed " + std::to_string(f)); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    void SetLabel(std::string s) { calls.push_back("SetLabel " + s); }
    // An empty reference is logged as "none" instead of being followed.
    void Target(tb::Ref<tb::GameObject> o) { calls.push_back("Target " + (o ? o->name() : std::string("none"))); }
};

// Ticks late only, through a hook it keeps private.
class LateCounter : public tb::Component {
public:
    int ticks = 0;

private:
    void lateUpdate() override { ++ticks; }
};

// Keeps what its field held when it woke.
class AwakeRecorder : public tb::Component {
public:
    int count = 0;
    // Stays -1 if awake has not run. A 0 would mean it ran before the file's count was stored, so
    // the prefabs that use this type give other numbers.
    int countAtAwake = -1;
    void awake() override { countAtAwake = count; }
};

// The strings given here are the names scene files use for fields and operations. Mode's names go
// in before the field of that type, whose description lists them.
void registerProbe(tb::Registry& r) {
    // Registered without fields: this is enough for a file to add the component by its type name.
    r.add<LateCounter>();
    r.add<AwakeRecorder>().field("count", &AwakeRecorder::count);
    r.enumeration<Mode>({"Off", "Slow", "Fast"});
    r.add<Probe>()
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("mode", &Probe::mode)
        .field("self", &Probe::self)
        .field("place", &Probe::place)
        .field("peer", &Probe::peer)
        .field("table", &Probe::table)
        .field("objects", &Probe::objects)
        .field("paint", &Probe::paint)
        .field("spawn", &Probe::spawn)
        .field("sound", &Probe::sound)
        .op("Ping", &Probe::Ping)
        .op("SetCount", &Probe::SetCount)
        .op("SetSpeed", &Probe::SetSpeed)
        .op("SetFlag", &Probe::SetFlag)
        .op("SetLabel", &Probe::SetLabel)
        .op("Target", &Probe::Target);
}

class SceneFilesTest : public ::testing::Test {
protected:
    // The SceneFiles object is built on the registry while that is still empty. Types may be added
    // afterwards, as here, provided they are present when a scene that uses them is loaded.
    SceneFilesTest() : files(registry, TB_TEST_DIR "/fixtures") {
        tb::registerBuiltins(registry);
        registerProbe(registry);
        files.install(engine);
    }
    // Loads a scene from text into the engine's active place; returns the error, or "".
    std::string load(const std::string& text) {
        // Each load replaces the previous scene, so object and component pointers taken from an
        // earlier load must not be used after this line.
        scene = std::make_unique<tb::Scene>(engine, "test");
        try {
            files.loadSceneText(text, "test.json", *scene);
        } catch (const tb::LoadError& e) {
            // A failed load leaves the new scene in place without setting it live; callers look at
            // the message and not at the scene.
            return e.what();
        }
        // Going live comes after the whole text has loaded, so that objects start with their
        // fields and references already filled in.
        scene->setLive();
        return "";
    }
    // Gives null both when the path finds no object and when the object has no Probe. Tests that
    // mean to go on after a failure must assert on the result before using it.
    Probe* probe(const std::string& path) {
        tb::GameObject* o = scene->findPath(path);
        return o ? o->getComponent<Probe>() : nullptr;
    }

    // The order of these members matters. The engine is built on the store and the files on the
    // registry, so each must be declared after what it uses. Destruction runs backwards: the scene
    // goes first, while the engine it belongs to still exists.
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files;
    std::unique_ptr<tb::Scene> scene;
};

TEST_F(SceneFilesTest, EveryValueKindLoadsAndUnsetFieldsKeepClassDefaults) {
    // A refers to B and C, which come later in the text, so references can be resolved only once
    // all the objects have been made. B's Probe sets nothing and shows the defaults.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "count": -4, "speed": 2.25, "flag": true, "label": "hi",
                         "offset": [1, 2, 3], "turn": [0, 180, 0], "tint": [0.5, 0.25, 1], "mode": "Fast",
                         "self": "/A", "place": "/B/C", "peer": "/B", "table": [3, 1, 2],
                         "objects": ["/A", "/B/C", null], "paint": "Red", "spawn": "crate", "sound": "horn"}]},
        {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "C", "active": false}]}
    ]})"), "");
    Probe* a = probe("/A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->count, -4);
    EXPECT_FLOAT_EQ(a->speed, 2.25f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->offset, (tb::Vec3{1, 2, 3}));
    // Rotations are written as three angles in degrees and kept as a quaternion, so the angle read
    // back is compared with a tolerance.
    EXPECT_NEAR(a->turn.eulerAngles().y, 180, 1e-3);
    EXPECT_FLOAT_EQ(a->tint.g, 0.25f);
    // The file gives three numbers for the colour; the alpha it leaves out becomes 1, which is
    // opaque.
    EXPECT_FLOAT_EQ(a->tint.a, 1.0f);
    EXPECT_EQ(a->mode, Mode::Fast);
    EXPECT_EQ(a->self.get(), scene->findPath("/A"));
    // A reference to a component is written as the path of its object, and the field's type
    // decides which component is taken there: the Transform here, the Probe for peer below.
    EXPECT_EQ(&a->place->gameObject(), scene->findPath("/B/C"));
    EXPECT_EQ(a->peer.get(), probe("/B"));
    EXPECT_EQ(a->table, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(a->objects.size(), 3u);
    // A null in a list of references keeps its place as an empty one, so the list has three
    // entries and the positions of the others do not shift.
    EXPECT_FALSE(a->objects[2]);
    // Compares pointers: the field shares the engine's own material and does not get a copy.
    EXPECT_EQ(a->paint, engine.materials().find("Red"));
    EXPECT_EQ(a->spawn->name(), "crate");
    EXPECT_DOUBLE_EQ(a->sound->length, 0.8);
    EXPECT_EQ(scene->findPath("/A")->tag(), "Player");
    EXPECT_NEAR(scene->findPath("/A")->transform().position().y, 2, 1e-6);
    // C's own "active": false is enough to make it inactive in the hierarchy, though its parent B
    // is active.
    EXPECT_FALSE(scene->findPath("/B/C")->activeInHierarchy());

    Probe* b = probe("/B");
    EXPECT_EQ(b->count, 7);
    EXPECT_EQ(b->label, "none");
    EXPECT_EQ(b->mode, Mode::Off);
}

// Two engines side by side each have their registry: an enumeration named one way in one of them
// keeps its names there, whatever another registry calls the same values.
TEST_F(SceneFilesTest, EnumerationNamesBelongToTheRegistryThatNamedThem) {
    // Both registries describe the same C++ field, so names stored per C++ type for the whole
    // process would let one registry overwrite the other's.
    tb::Registry other;
    other.enumeration<Mode>({"Low", "Mid", "High"});
    other.add<Probe>().field("mode", &Probe::mode);
    tb::SceneFiles otherFiles(other, TB_TEST_DIR "/fixtures");
    EXPECT_EQ(other.find("Probe")->findField("mode")->type, "enum Mode Low|Mid|High");
    EXPECT_EQ(registry.find("Probe")->findField("mode")->type, "enum Mode Off|Slow|Fast");

    ASSERT_EQ(load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Fast"}]}]})"), "");
    EXPECT_EQ(probe("/A")->mode, Mode::Fast);
    // "High" is known to the other registry only, so loading through this one must still refuse
    // it.
    EXPECT_NE(load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "High"}]}]})").find(
                  "\"High\" is not a value of Mode"),
              std::string::npos);

    // The second scene shares the engine but is loaded through otherFiles, so the registry behind
    // the loader decides the names, not the engine. "High" is third in that registry's list and
    // becomes Mode::Fast, the third value.
    tb::Scene theirs(engine, "other");
    otherFiles.loadSceneText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "High"}]}]})",
                             "other.json", theirs);
    EXPECT_EQ(theirs.findPath("/A")->getComponent<Probe>()->mode, Mode::Fast);
    // Reading the field back as text must use the same registry's names, or a value loaded as
    // "High" would be shown as "Fast".
    EXPECT_EQ(other.find("Probe")->findField("mode")->read(*theirs.findPath("/A")->getComponent<Probe>()).text,
              "High");
}

struct ErrorCase {
    const char* name;
    const char* scene;
    const char* expected;  // a part of the message
};

// Joins the loading fixture with gtest's parameter interface, so each case gets a new engine,
// registry and scene.
class SceneErrors : public SceneFilesTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, NameTheFileTheObjectAndTheField) {
    std::string error = load(GetParam().scene);
    // A scene that loads without complaint gives "", in which no expected text is found, so
    // wrongly accepting a case fails as well.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // The message has to start with the scene's name even when the fault is in a prefab it uses:
    // the bad_name case expects the prefab's file and object further along in the same message.
    EXPECT_EQ(error.rfind("test.json", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneErrors,
    ::testing::Values(
        ErrorCase{"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  "/A: unknown component Nope"},
        ErrorCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speeed": 1}]}]})",
                  "/A: unknown field Probe.speeed"},
        ErrorCase{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
                  "/A: Probe.count (int): expects a whole number, got a string"},
        ErrorCase{"FractionForInt", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
                  "Probe.count (int): expects a whole number"},
        ErrorCase{"IntOutOfRange", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 99999999999}]}]})",
                  "out of range"},
        ErrorCase{"BadEnumName", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Warp"}]}]})",
                  "\"Warp\" is not a value of Mode"},
        ErrorCase{"DanglingPath", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "self": "/A/Gone"}]}]})",
                  "Probe.self (GameObject): dangling reference: no object at /A/Gone"},
        ErrorCase{"MissingComponentOnTarget",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "/B"}]}, {"name": "B"}]})",
                  "dangling reference: /B has no Probe"},
        ErrorCase{"AmbiguousPath",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "self": "/B"}]}, {"name": "B"}, {"name": "B"}]})",
                  "ambiguous path /B"},
        ErrorCase{"ListElement", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "table": [1, "2"]}]}]})",
                  "Probe.table (list<int>): [1] expects a whole number"},
        ErrorCase{"UnknownMaterial", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "paint": "Blue"}]}]})",
                  "unknown material \"Blue\""},
        ErrorCase{"UnknownPrefab", R"({"objects": [{"prefab": "nothing"}]})", "no prefab named \"nothing\""},
        ErrorCase{"PrefabCycle", R"({"objects": [{"prefab": "loop_a"}]})", "prefab cycle: loop_a -> loop_b -> loop_a"},
        ErrorCase{"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "malformed JSON at line 2, column"},
        ErrorCase{"NumberBeyondDouble", "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e400, 0, 0]}]}",
                  "test.json: unreadable JSON at line 2, column 16: number overflow parsing '1e400'"},
        ErrorCase{"NameNotAString", R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})",
                  "test.json: /A: name expects a string, got number"},
        ErrorCase{"PrefabNameNotAString", R"({"objects": [{"prefab": "bad_name"}]})",
                  "prefabs/bad_name.json: /: name expects a string, got array"},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "/A: unknown key \"colour\""},
        ErrorCase{"BindingToMissingOp",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
                      {"type": "Button", "onClick": [{"target": "/A", "component": "Probe", "op": "Pong"}]}]}]})",
                  "Probe has no operation Pong"},
        ErrorCase{"BindingWrongArg",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
                      {"type": "Button", "onClick": [{"target": "/A", "component": "Probe", "op": "SetCount", "arg": "x"}]}]}]})",
                  "Probe.SetCount takes int as its argument"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneFilesTest, ComponentsFromAFileTickInTheHooksTheirTypeHasOnly) {
    ASSERT_EQ(load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "LateCounter"}]}]})"), "");
    tb::GameObject* a = scene->findPath("/A");
    auto* counter = a->getComponent<LateCounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(a->getComponent<Probe>()->frameHooks, 0) << "no frame walk visits a type without frame hooks";
    // Equality, and not a test of one bit, shows that the type is entered for the late hook and
    // for no other.
    EXPECT_EQ(counter->frameHooks, tb::kLateUpdateHook);
    // One late call is due per frame, so three frames give three ticks.
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(counter->ticks, 3);
}

// A reload builds from the document parsed last time while the file on disk keeps its size and
// time; an edit, a touch or a removal is seen.
TEST(SceneFileReload, ReusesTheParsedFileUntilTheFileChanges) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders, and
    // the removal below clears what an interrupted run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("tb_scene_reload_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    const fs::path file = dir / "scenes" / "room.json";
    // The stream is a temporary, so the file is closed by the end of the statement. The size and
    // time on disk are then settled before the test changes the time.
    auto write = [&](int count) {
        std::ofstream(file) << R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": )" << count
                            << "}]}]}";
    };
    tb::Registry registry;
    registerProbe(registry);
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::SceneFiles files(registry, dir.string());
    files.install(engine);
    // Loads the scene anew on each call and reads the number from the object built. It returns -1
    // if there is no /A, which no file here contains.
    auto count = [&] {
        EXPECT_TRUE(engine.loadSceneNow("room"));
        tb::GameObject* a = engine.activeScene().findPath("/A");
        return a ? a->getComponent<Probe>()->count : -1;
    };

    write(1);
    EXPECT_EQ(count(), 1);
    const auto written = fs::last_write_time(file);
    write(2);  // same size, and put back to the same time: the file looks untouched
    fs::last_write_time(file, written);
    // The old 1 is the proof wanted here: a 2 would mean the file had been read again in spite of
    // its unchanged size and time.
    EXPECT_EQ(count(), 1) << "parsed again although the file looked the same";
    // A step of whole seconds shows even on file systems that keep coarse times. The size is still
    // the same, so the time alone must cause the new parse.
    fs::last_write_time(file, written + std::chrono::seconds(5));
    EXPECT_EQ(count(), 2);
    // Two digits make the file one byte longer. The time is then set to that of the version parsed
    // last, which leaves the size as the only difference.
    write(33);
    fs::last_write_time(file, written + std::chrono::seconds(5));
    EXPECT_EQ(count(), 33) << "a new size alone shows an edit";
    // The parsed document may still be held, but a scene whose file is gone must fail to load
    // instead of being built from it.
    fs::remove(file);
    EXPECT_FALSE(engine.loadSceneNow("room"));
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back().text, "cannot load scene \"room\": no scene named \"room\"");
    fs::remove_all(dir);
}

// A second content folder (the tests' own) adds scenes and prefabs after the game's: what only it
// has loads, a prefab there is found by a scene anywhere, and a name both have is the game's.
TEST(SceneFileFolders, AFolderAddedAfterTheGamesOnlyAddsScenesAndPrefabs) {
    namespace fs = std::filesystem;
    fs::path game = fs::temp_directory_path() / ("tb_scene_game_" + std::to_string(::getpid()));
    fs::path extra = fs::temp_directory_path() / ("tb_scene_tests_" + std::to_string(::getpid()));
    for (const fs::path& d : {game, extra}) {
        fs::remove_all(d);
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "prefabs");
    }
    auto scene = [](const fs::path& f, int count) {
        std::ofstream(f) << R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": )" << count
                         << "}]}]}";
    };
    // The counts tell the files apart: "menu" is in both folders, as 1 in the game's and 2 in the
    // other, and "bench" is in the other alone. "yard" belongs to the game but needs a prefab that
    // the other folder supplies.
    scene(game / "scenes" / "menu.json", 1);
    scene(extra / "scenes" / "menu.json", 2);
    scene(extra / "scenes" / "bench.json", 3);
    std::ofstream(extra / "prefabs" / "crate.json") << R"({"root": {"name": "Crate"}})";
    std::ofstream(game / "scenes" / "yard.json") << R"({"objects": [{"prefab": "crate", "name": "C"}]})";

    tb::Registry registry;
    registerProbe(registry);
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::SceneFiles files(registry, game.string());
    files.install(engine);
    EXPECT_FALSE(files.sceneExists("bench"));
    // The same scene must load once the folder is added below, so this failure must not be
    // remembered as the answer for "yard" or "crate".
    EXPECT_FALSE(engine.loadSceneNow("yard")) << "the prefab is only in the other folder";

    // The folder is added after the files were installed and used, so later lookups have to take
    // it into account without another install.
    files.addContentDir(extra.string());
    auto count = [&](const char* name) {
        EXPECT_TRUE(engine.loadSceneNow(name)) << name;
        tb::GameObject* a = engine.activeScene().findPath("/A");
        return a ? a->getComponent<Probe>()->count : -1;
    };
    EXPECT_EQ(count("bench"), 3);
    EXPECT_EQ(count("menu"), 1) << "the game's own scene wins";
    EXPECT_TRUE(engine.loadSceneNow("yard"));
    // The instance's own name, C, replaces the prefab root's name, Crate, in the path.
    EXPECT_NE(engine.activeScene().findPath("/C"), nullptr);
    // The list joins both folders in alphabetical order, with "menu" given once although both have
    // it.
    EXPECT_EQ(files.sceneNames(), (std::vector<std::string>{"bench", "menu", "yard"}));
    fs::remove_all(game);
    fs::remove_all(extra);
}

TEST_F(SceneFilesTest, DeepNestingAndHugeFilesAreRefusedWithAMessage) {
    // In the second text below, the object, its array and 100 brackets make 102 levels. The quoted
    // brackets fill columns 101 to 152 with their quotes, and a comma follows. The next brackets
    // start in column 154, and the 28th of them would be level 130, so the refusal is in column
    // 181. Counting the quoted brackets would put it earlier.
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    // The refusal points at the first value past the limit, as the parser met it.
    EXPECT_EQ(load(deep), "test.json: nested deeper than 128 levels at line 1, column 130");
    // Brackets inside a string do not count.
    EXPECT_EQ(load("{\"objects\": [\n" + deep.substr(0, 100) + "\"" + deep.substr(0, 50) + "\"," + deep.substr(0, 100)),
              "test.json: nested deeper than 128 levels at line 2, column 181");

    // The name alone is one byte over the limit. The text is otherwise a valid scene, so size is
    // the only ground for refusing it.
    std::string huge = "{\"objects\": [{\"name\": \"" + std::string(tb::SceneFiles::kMaxFileBytes + 1, 'x') + "\"}]}";
    EXPECT_NE(load(huge).find("too large"), std::string::npos);
}

TEST_F(SceneFilesTest, CheckingAPrefabFileNamesItInEveryError) {
    // The file is given by its full path, but the message names it relative to the content folder,
    // as a scene using the prefab would report it. An empty result means the file passed.
    EXPECT_EQ(files.checkFile(TB_TEST_DIR "/fixtures/prefabs/bad_name.json", engine),
              "prefabs/bad_name.json: /: name expects a string, got array");
    EXPECT_EQ(files.checkFile(TB_TEST_DIR "/fixtures/prefabs/crate.json", engine), "");
}

TEST_F(SceneFilesTest, PrefabInstancesGetOverridesAndKeepTheirInnerReferences) {
    // An override key is the object's path inside the prefab, a colon, then the component and
    // field. Nothing before the colon means the prefab's root, so ":Probe.count" changes First
    // itself and "Lid:Probe.self" its child.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Holder", "components": [{"type": "Probe"}]},
        {"prefab": "crate", "name": "First", "position": [5, 0, 0],
         "overrides": {":Probe.count": 10, "Lid:Probe.self": "/Holder"}},
        {"prefab": "crate", "name": "Second"}
    ]})"), "");
    Probe* first = probe("/First");
    Probe* second = probe("/Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->count, 10);
    // This 1 comes from the prefab, since the class default is 7. It also shows that First's
    // override did not change the shared template.
    EXPECT_EQ(second->count, 1);
    // The template's own reference points into each copy, not into the first one.
    EXPECT_EQ(first->self.get(), scene->findPath("/First/Lid"));
    EXPECT_EQ(second->self.get(), scene->findPath("/Second/Lid"));
    // An override's path is looked up in the scene, so it can reach an object outside the prefab,
    // unlike the template's own reference to Lid.
    EXPECT_EQ(probe("/First/Lid")->self.get(), scene->findPath("/Holder"));
    EXPECT_EQ(scene->findPath("/First")->tag(), "kaya");
    // The instance's position moves the root, and the child goes with it to x = 5.
    EXPECT_NEAR(scene->findPath("/First/Lid")->transform().position().x, 5, 1e-6);
}

TEST_F(SceneFilesTest, InstantiatedPrefabWakesOnlyAfterItIsPlaced) {
    // An empty scene is loaded first so that the engine has a place to put the copy.
    ASSERT_EQ(load(R"({"objects": []})"), "");
    auto crate = files.prefab("crate");
    tb::GameObject& made = engine.instantiate(*crate, {0, 3, 0}, tb::Quat::identity());
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_NEAR(made.transform().position().y, 3, 1e-6);
    // Lid is looked up from the copy itself, so the check holds whatever path the copy has in the
    // scene.
    EXPECT_EQ(made.getComponent<Probe>()->self.get(), made.transform().find("Lid") ? &made.transform().find("Lid")->gameObject() : nullptr);
}

TEST_F(SceneFilesTest, APrefabPlacedUnderAnAwakeParentWakesWithItsFileValues) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Holder"}]})"), "");
    tb::GameObject* holder = scene->findPath("/Holder");
    ASSERT_TRUE(holder && holder->activeInHierarchy());
    // A child attached to an awake parent can wake at once, so the prefab's values must be stored
    // before that happens. The 5 and 6 checked below show it for the root and for its child.
    tb::GameObject& made =
        engine.instantiate(*files.prefab("woken"), {0, 1, 0}, tb::Quat::identity(), holder);
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_EQ(made.getComponent<AwakeRecorder>()->countAtAwake, 5);
    EXPECT_EQ(made.transform().find("Inner")->gameObject().getComponent<AwakeRecorder>()->countAtAwake, 6);
}

TEST_F(SceneFilesTest, BindingsCallTheirOperationWithEachArgumentKind) {
    // The slider's binding gives no "arg", so SetSpeed receives the slider's new value. The
    // button's bindings carry fixed arguments, whose JSON kinds must fit the parameters of their
    // operations.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "T", "components": [{"type": "Probe"}]},
        {"name": "Go", "components": [{"type": "Button", "onClick": [
            {"target": "/T", "component": "Probe", "op": "Ping"},
            {"target": "/T", "component": "Probe", "op": "SetCount", "arg": 3},
            {"target": "/T", "component": "Probe", "op": "SetSpeed", "arg": 0.5},
            {"target": "/T", "component": "Probe", "op": "SetFlag", "arg": true},
            {"target": "/T", "component": "Probe", "op": "SetLabel", "arg": "abc"},
            {"target": "/T", "component": "Probe", "op": "Target", "arg": "/Go"}]}]},
        {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
            {"target": "/T", "component": "Probe", "op": "SetSpeed"}]}]}
    ]})"), "");
    // One click runs all six bindings in the order the file lists them, which the log compared
    // below depends on.
    scene->findPath("/Go")->getComponent<tb::Button>()->Click();
    scene->findPath("/Volume")->getComponent<tb::Slider>()->setValue(0.25f);
    EXPECT_EQ(probe("/T")->calls, (std::vector<std::string>{"Ping", "SetCount 3", "SetSpeed 0.500000", "SetFlag true",
                                                             "SetLabel abc", "Target Go", "SetSpeed 0.250000"}));
}

TEST_F(SceneFilesTest, MessagesByNameReachRegisteredOperationsOnly) {
    ASSERT_EQ(load(R"({"objects": [{"name": "T", "components": [{"type": "Probe"}, {"type": "Text"}]}]})"), "");
    tb::GameObject* t = scene->findPath("/T");
    t->sendMessage("Ping");
    // A name that no component on the object has registered is passed over without an error. The
    // Text component is there as a second receiver that knows neither name.
    t->sendMessage("NobodyListens");
    EXPECT_EQ(probe("/T")->calls, (std::vector<std::string>{"Ping"}));
}

}  // namespace
