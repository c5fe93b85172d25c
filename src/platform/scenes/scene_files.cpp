/*
 * Turns JSON scenes, prefabs, materials and clip lists into live objects and assets. SceneFiles
 * finds, reads and caches the files; TreeBuilder creates objects and components in a first walk
 * and queues their field values, which resolveAll then converts, assigns and validates. A prefab
 * instance is built by a TreeBuilder of its own, so its fields are set before the outer file's
 * overrides are applied. Queued values are handles into the parsed document, which must stay alive
 * until the build ends. Errors about a field start without a place; TreeBuilder adds the file and
 * object path and throws them as LoadError.
 */
#include "platform/scenes/scene_files.h"

#include "platform/scenes/json_document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/prefab.h"
#include "platform/models/model_library.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// The size is checked before a byte is read, so an oversized file costs no memory. `label` is the
// name errors use for the file, which need not be its path on disk.
std::string readFile(const std::string& path, const std::string& label) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) throw LoadError(label + ": cannot read: " + ec.message());
    if (size > SceneFiles::kMaxFileBytes)
        throw LoadError(label + ": file too large (" + std::to_string(size) + " bytes, limit " +
                        std::to_string(SceneFiles::kMaxFileBytes) + ")");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(label + ": cannot open");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where object paths of one file are looked up: the scene's roots, or one prefab instance
// whose root the file calls `rootName`.
struct Scope {
    Scene* scene = nullptr;
    // Null in a scene's scope, and in a prefab's until buildObject has made the root and put it in
    // a copy of the scope. Until then a non-empty `rootName` is what tells a prefab from a scene.
    GameObject* root = nullptr;
    std::string_view rootName;  // the prefab's, which outlives its build
};

// Goes on after the first match so as to find a second: a path that could mean two objects is
// refused rather than settled by order. Siblings may share a name as long as no path asks for it.
// Null means no match.
GameObject* uniqueChild(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name,
                        std::string_view path) {
    GameObject* found = nullptr;
    for (const auto& o : list)
        if (o->name() == name) {
            if (found)
                throw FieldError{"ambiguous path " + std::string(path) + ": two objects named \"" +
                                 std::string(name) + "\""};
            found = o.get();
        }
    return found;
}

// Follows a path one name at a time. "/Yard/Gate/Lamp" loses its leading slash, finds Yard among
// the scene's roots, then Gate among Yard's children, then Lamp among Gate's. The leading slash is
// optional and a trailing one makes no difference. It never returns null: a name without a match
// throws.
GameObject* resolvePath(const Scope& scope, std::string_view path) {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty()) throw FieldError{"empty object path"};
    GameObject* at = nullptr;
    bool first = true;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (first) {
            first = false;
            if (scope.root) {
                // Compared with what the file calls the root, not with the object's own name: a
                // prefab file that gives no name makes a root with an empty one, and its paths
                // then start with the prefab's name.
                at = name == scope.rootName ? scope.root : nullptr;
            } else {
                at = uniqueChild(scope.scene->roots(), name, path);
            }
        } else {
            at = uniqueChild(at->children(), name, path);
        }
        if (!at) throw FieldError{"dangling reference: no object at " + std::string(path)};
    }
    return at;
}

// A field value waiting for the second pass. It owns nothing: the component, the registry's tables
// and the document behind `value` must all stay in place until resolveAll has run.
struct PendingField {
    Component* component;
    const ComponentInfo* info;
    const FieldInfo* field;
    JsonValue value;
    // A copy, since the scope buildObject passes down is a local of that call and is gone by the
    // second pass.
    Scope scope;
    const GameObject* object;  // named in an error
};

bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An object entry's members, read in one walk.
struct Entry {
    // A missing key leaves its handle empty, which tests false. A key given as null holds a value
    // of type Null and tests true, so `"active": null` is refused while leaving `active` out means
    // the default.
    JsonValue name, tag, active, position, rotation, scale, components, children, prefab, overrides;
    // Only notes that such a key exists. Its name is looked for by refuseUnknownKeys, so that a
    // correct entry is walked once.
    bool unknown = false;  // a key that no kind of entry has

    explicit Entry(JsonValue j) {
        for (auto [key, value] : j.members()) {
            JsonValue* slot = slotFor(key);
            if (slot)
                *slot = value;
            else
                unknown = true;
        }
    }
    // Choosing by length first leaves at most three names to compare with a key. A new key needs a
    // case here under its exact length, and a place in the lists given to refuseUnknownKeys.
    JsonValue* slotFor(std::string_view key) {
        switch (key.size()) {
            case 3:
                return key == "tag" ? &tag : nullptr;
            case 4:
                return key == "name" ? &name : nullptr;
            case 5:
                return key == "scale" ? &scale : nullptr;
            case 6:
                return key == "active" ? &active : key == "prefab" ? &prefab : nullptr;
            case 8:
                return key == "position"   ? &position
                       : key == "rotation" ? &rotation
                       : key == "children" ? &children
                                           : nullptr;
            case 9:
                return key == "overrides" ? &overrides : nullptr;
            case 10:
                return key == "components" ? &components : nullptr;
            default:
                return nullptr;
        }
    }
};

}  // namespace

// Cuts the library's own prefix: "[json.exception.type_error.302] type must be string" becomes
// "type must be string". A message without that prefix is returned whole.
std::string libraryMessage(const nlohmann::json::exception& e) {
    std::string what = e.what();
    size_t end = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

// Copies a value and all below it by recursion, which goes no deeper than the limit the document
// was read with. An empty handle reads as type Null and so gives null.
nlohmann::json toJson(JsonValue v) {
    using Type = JsonValue::Type;
    switch (v.type()) {
        case Type::Null:
            return nullptr;
        case Type::Boolean:
            return v.boolean();
        case Type::Integer:
            return v.integer();
        case Type::Unsigned:
            return v.unsignedValue();
        case Type::Float:
            return v.number();
        case Type::String:
            return std::string(v.string());
        case Type::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (JsonValue e : v.elements()) out.push_back(toJson(e));
            return out;
        }
        case Type::Object: {
            nlohmann::json out = nlohmann::json::object();
            for (auto [key, value] : v.members()) out[std::string(key)] = toJson(value);
            return out;
        }
    }
    return nullptr;
}

nlohmann::json parseJson(const std::string& text, const std::string& label) {
    // The parsed document lives only until the end of this statement. That is enough because
    // toJson copies the strings and keys out of it.
    return toJson(SceneFiles::parse(text, label)->root());
}

class FilePrefab;

// Builds object trees from a file's JSON in two passes: objects and components first, then
// field values, so that references may point forwards.
class TreeBuilder {
public:
    TreeBuilder(SceneFiles& files, Engine& engine, const std::string& label)
        : files_(files), engine_(engine), label_(label) {}

    // The object (tree) of entry `j` under `parent`. An entry at depth 0 is left inactive for its
    // caller to decide, so that nothing wakes before every field is set; `activeFlag` is what
    // the file asks for.
    GameObject& buildObject(JsonValue j, Scene& scene, GameObject* parent, const Scope& scope, int depth,
                            bool& activeFlag);
    void resolveAll();
    // Adds the file's materials to the engine, where fields and the skybox find them by name. It
    // has to run before resolveAll, which refuses a material it cannot find. `where` is the place
    // that errors name.
    void localMaterials(JsonValue materials, const std::string& where);

    // Errors read as file, place, problem, as in "scenes/Yard.json: /Gate: unknown component
    // Hinge". When a prefab fails inside a scene, its whole message becomes the problem part of
    // the scene's, so both places are shown.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(label_ + ": " + where + ": " + what);
    }

private:
    FieldValue toValue(JsonValue j, const FieldInfo& field, const Scope& scope, bool element);
    FieldValue bindingValue(JsonValue j, const Scope& scope);
    void addComponents(JsonValue list, GameObject& obj, const Scope& scope);
    void addOverrides(JsonValue overrides, GameObject& root, const Scope& scope);
    void applyTransform(const Entry& e, GameObject& obj);
    // "/Root/Child" as the file names it: from the first object this builder made.
    std::string filePath(const GameObject* o) const;
    std::string filePath(const GameObject* parent, std::string_view name) const {
        return filePath(parent) + "/" + std::string(name);
    }

    SceneFiles& files_;
    Engine& engine_;
    // Held by reference, so the caller's string must outlive the builder; a literal passed to the
    // constructor would leave it dangling.
    const std::string& label_;
    GameObject* outer_ = nullptr;  // what the file's roots are built under
    std::vector<PendingField> pending_;
};

// Climbs from the object to `outer_`, putting each name in front. For a prefab built under
// /Yard/Slot with the root Crate, its child Lid gives "/Crate/Lid", the path as the prefab's file
// has it. Null gives an empty path, so a name added to it becomes "/Name".
std::string TreeBuilder::filePath(const GameObject* o) const {
    std::string p;
    for (; o && o != outer_; o = o->parent()) p = "/" + o->name() + p;
    return p;
}

class FilePrefab : public Prefab {
public:
    FilePrefab(SceneFiles& files, std::string name, std::shared_ptr<SceneFiles::Document> doc)
        : files_(&files), name_(std::move(name)), doc_(std::move(doc)) {}
    const std::string& name() const override { return name_; }
    // Makes one instance under `parent` and leaves its root inactive; `activeInTemplate` receives
    // what the file asks for, for the caller to apply. The prefab's own fields are assigned before
    // it returns, so the caller may rename the root or override fields without upsetting
    // references inside the prefab.
    GameObject& build(Scene& scene, GameObject* parent, bool& activeInTemplate) const override {
        auto& stack = files_->building_;
        // The stack is shared by all builds of this SceneFiles and holds the prefabs now being
        // built, outermost first. If A contains B and B contains A, the third build finds A on the
        // stack and throws "prefab cycle: A -> B -> A" instead of recursing without end.
        for (const auto& n : stack)
            if (n == name_) {
                std::string chain;
                for (const auto& s : stack) chain += s + " -> ";
                throw LoadError(doc_->label + ": prefab cycle: " + chain + name_);
            }
        stack.push_back(name_);
        // Takes the name off on every way out, exceptions included. A name left behind by a failed
        // build would make the next build of that prefab look like a cycle.
        struct Pop {
            std::vector<std::string>& s;
            ~Pop() { s.pop_back(); }
        } pop{stack};
        TreeBuilder builder(*files_, scene.engine(), doc_->label);
        JsonValue doc = doc_->root();
        if (JsonValue mats = doc.find("materials")) builder.localMaterials(mats, "materials");
        // A file either holds its root entry under "root", with "materials" beside it, or is
        // itself the root entry. In the second form "materials" does not pass, since buildObject
        // refuses it as an unknown key.
        JsonValue rootJson = doc.contains("root") ? doc.find("root") : doc;
        Scope scope;
        scope.scene = &scene;
        // A name that is not a string is refused by buildObject, with the file and place.
        JsonValue named = rootJson.find("name");
        // The view points into the document or into `name_`. This prefab owns both, so it stays
        // good for the pending fields that copy the scope.
        scope.rootName = named.isString() ? named.string() : std::string_view(name_);
        GameObject& root = builder.buildObject(rootJson, scene, parent, scope, 0, activeInTemplate);
        builder.resolveAll();
        return root;
    }

private:
    // Not owned: a prefab that was handed out can be built only while its SceneFiles exists.
    SceneFiles* files_;
    std::string name_;
    std::shared_ptr<SceneFiles::Document> doc_;
};

SceneFiles::SceneFiles(const Registry& registry, std::string contentDir)
    : registry_(&registry), contentDir_(std::move(contentDir)) {}

// Takes the text by value and moves it into the document, which reads its strings in place. The
// reader's errors come out as LoadError with the label, line and column.
std::shared_ptr<SceneFiles::Document> SceneFiles::parse(std::string text, const std::string& label) {
    // Checked here as well as in readFile, because text from loadSceneText and parseJson has not
    // been through that function.
    if (text.size() > kMaxFileBytes) throw LoadError(label + ": file too large");
    try {
        return std::make_shared<Document>(std::move(text), label);
    } catch (const JsonReadError& e) {
        std::string at = "line " + std::to_string(e.line) + ", column " + std::to_string(e.column);
        switch (e.kind) {
            case JsonReadError::Kind::TooDeep:
                throw LoadError(label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels at " +
                                at);
            case JsonReadError::Kind::NumberOverflow:
                throw LoadError(label + ": unreadable JSON at " + at + ": " + e.message);
            case JsonReadError::Kind::Malformed:
                break;
        }
        throw LoadError(label + ": malformed JSON at " + at + ": " + e.message);
    }
}

std::shared_ptr<SceneFiles::Document> SceneFiles::parseFile(const std::string& path,
                                                            const std::string& label) {
    return parse(readFile(path, label), label);
}

void SceneFiles::install(Engine& engine) {
    engine.app().contentDir = contentDir_;
    loadSharedAssets(engine);
    registry_->installMessages(engine);
    // The loader keeps `this`, so this object must outlive the engine's scene loading. Exceptions
    // stop here: the engine gets false and the message in `error`.
    engine.setSceneLoader([this](const std::string& name, Scene& into, std::string& error) {
        try {
            loadScene(name, into);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
}

void SceneFiles::loadSharedAssets(Engine& engine) {
    // Lets buildScene call this on every load at little cost. Only the latest engine is
    // remembered, so returning to an earlier one reads the files again; its existing materials are
    // then kept, while clip lengths are set anew.
    if (sharedLoadedFor_ == &engine) return;
    sharedLoadedFor_ = &engine;
    // Comes before the materials are read, because localMaterials asks the library whether each
    // texture exists.
    engine.service<models::ModelLibrary>().setContentDir(contentDir_);
    std::string materials = contentDir_ + "/materials.json";
    if (fs::exists(materials)) {
        const std::string label = "materials.json";
        auto doc = parseFile(materials, label);
        TreeBuilder b(*this, engine, label);
        b.localMaterials(doc->root(), "materials");
    }
    std::string clips = contentDir_ + "/audio/clips.json";
    if (fs::exists(clips)) {
        auto doc = parseFile(clips, "audio/clips.json");
        if (!doc->root().isObject()) throw LoadError("audio/clips.json: expects {\"name\": seconds}");
        for (auto [name, len] : doc->root().members()) {
            auto clip = engine.clips().getOrCreate(std::string(name));
            // An entry that is not a number still registers its clip, with a length of 1 second,
            // so fields can name it.
            clip->length = len.isNumber() ? len.number() : 1.0;
        }
    }
}

// The content folder comes first, then the extra folders in their order, so a file in the content
// folder hides one of the same name elsewhere. An empty result means the file is in none of them.
std::string SceneFiles::findFile(const std::string& sub) const {
    std::string path = contentDir_ + "/" + sub;
    if (fs::exists(path)) return path;
    for (const auto& dir : extraDirs_)
        if (fs::exists(dir + "/" + sub)) return dir + "/" + sub;
    return "";
}

bool SceneFiles::sceneExists(const std::string& name) const { return !findFile("scenes/" + name + ".json").empty(); }

std::vector<std::string> SceneFiles::sceneNames() const {
    std::vector<std::string> out;
    std::vector<std::string> dirs = {contentDir_};
    dirs.insert(dirs.end(), extraDirs_.begin(), extraDirs_.end());
    for (const auto& dir : dirs) {
        std::error_code ec;
        // With `ec` a folder that has no "scenes" in it gives an empty walk instead of an
        // exception.
        for (auto& e : fs::directory_iterator(dir + "/scenes", ec))
            if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    // std::unique drops only equal neighbours, so the sort has to come first. A scene found in two
    // folders is then listed once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void SceneFiles::loadScene(const std::string& name, Scene& into) {
    // Names come from scenes and the save; keep them inside the content folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw LoadError("no scene named \"" + name + "\"");
    std::string path = findFile("scenes/" + name + ".json");
    if (path.empty()) throw LoadError("no scene named \"" + name + "\"");
    std::string label = "scenes/" + name + ".json";
    // A reload (Retry, the chase camera's reload on entry) builds from the document parsed the
    // last time, unless the file changed on disk since.
    std::error_code sizeError, timeError;
    // Taken before the file is read. If it is written to in between, the cache holds new text
    // under the old size and time, and the next load sees a difference and parses again; taken
    // afterwards, they could hide the change.
    auto size = fs::file_size(path, sizeError);
    auto written = fs::last_write_time(path, timeError);
    auto cached = parsedScenes_.find(name);
    std::shared_ptr<Document> doc;
    // Both size and time must match. If either could not be read, the cache is neither used nor
    // filled and the file is parsed anew.
    if (!sizeError && !timeError && cached != parsedScenes_.end() && cached->second.size == size &&
        cached->second.written == written) {
        doc = cached->second.doc;
    } else {
        doc = parse(readFile(path, label), label);
        if (!sizeError && !timeError) parsedScenes_[name] = {size, written, doc};
    }
    buildScene(*doc, into);
}

// Builds a scene from text in memory, without the cache. `label` stands in for a file name in
// errors.
void SceneFiles::loadSceneText(const std::string& text, const std::string& label, Scene& into) {
    auto doc = parse(text, label);
    buildScene(*doc, into);
}

// The order matters: shared assets and the file's own materials come first, because the skybox and
// the fields look them up by name. Objects follow, and their fields come last.
void SceneFiles::buildScene(const Document& doc, Scene& into) {
    JsonValue root = doc.root();
    const std::string& label = doc.label;
    if (!root.isObject()) throw LoadError(label + ": expects an object with \"objects\"");
    Engine& engine = into.engine();
    loadSharedAssets(engine);
    TreeBuilder b(*this, engine, label);
    if (JsonValue mats = root.find("materials")) b.localMaterials(mats, "materials");
    for (auto [key, _] : root.members())
        if (!oneOf(key, {"objects", "materials", "skybox", "scene"}))
            b.fail("/", "unknown key \"" + std::string(key) + "\"");
    if (JsonValue s = root.find("skybox")) {
        if (!s.isString()) b.fail("/", "skybox expects a material name");
        std::string skybox(s.string());
        into.skybox = engine.materials().find(skybox);
        if (!into.skybox) b.fail("/", "unknown material \"" + skybox + "\" for the skybox");
    }
    Scope scope;
    scope.scene = &into;
    if (JsonValue objs = root.find("objects")) {
        if (!objs.isArray()) b.fail("/", "\"objects\" expects a list");
        for (JsonValue o : objs.elements()) {
            // Stands for an entry that has no `active` key. The builder leaves each root inactive
            // and reports the wanted state here.
            bool active = true;
            GameObject& made = b.buildObject(o, into, nullptr, scope, 0, active);
            made.setActive(active);  // the scene is not live yet: nothing wakes
        }
    }
    // Runs once, after the last root is made, so that a field of the first object can refer to the
    // last one.
    b.resolveAll();
}

// Parses a prefab the first time it is named and keeps it as long as this object lives; unlike a
// scene, it is not compared with the disk again. Nothing is built here, so a field may refer to
// the very prefab it belongs to without causing a cycle.
std::shared_ptr<const Prefab> SceneFiles::prefab(const std::string& name) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    // Unlike a scene's name, a prefab's may contain '/', which allows subfolders: "cars/Van" is
    // read from prefabs/cars/Van.json.
    if (name.empty() || name.find("..") != std::string::npos)
        throw LoadError("no prefab named \"" + name + "\"");
    std::string path = findFile("prefabs/" + name + ".json");
    if (path.empty()) throw LoadError("no prefab named \"" + name + "\"");
    auto doc = parseFile(path, "prefabs/" + name + ".json");
    if (!doc->root().isObject()) throw LoadError(doc->label + ": expects an object");
    auto p = std::make_shared<FilePrefab>(*this, name, doc);
    prefabs_[name] = p;
    return p;
}

// Loads one file into `scratch` by its kind and returns the first problem as text, or an empty
// string. Models and images are told by their extension; anything else is read as JSON and built
// if it is a prefab or a scene.
std::string SceneFiles::checkFile(const std::string& path, Engine& scratch) {
    auto& library = scratch.service<models::ModelLibrary>();
    try {
        // A file from outside the content folders is named as it was given, and is no prefab or
        // scene of the game's whatever its folders are called.
        fs::path relative;
        bool inside = false;
        std::vector<std::string> dirs = {contentDir_};
        dirs.insert(dirs.end(), extraDirs_.begin(), extraDirs_.end());
        for (const auto& dir : dirs) {
            relative = fs::relative(path, dir);
            // A path outside `dir` comes out relative with ".." in front. With the folder "game",
            // "game/models/van.glb" gives "models/van.glb" and is inside, while "other/van.glb"
            // gives "../other/van.glb" and is not.
            inside = !relative.empty() && *relative.begin() != "..";
            if (inside) break;
        }
        const std::string rel = inside ? relative.string() : path;
        fs::path file(path);
        std::string stem = file.stem().string();
        if (file.extension() == ".glb") {
            std::string why;
            // The library finds a model by its bare name, so only a file directly in models/ is
            // loaded through it. Any other is read on its own under the library's limits, and the
            // textures its materials name are then looked up here.
            if (inside && rel == "models/" + stem + ".glb") {
                if (!library.model(stem, &why)) return why;
            } else {
                auto model = models::readGlbFile(path, rel, library.limits);
                for (const auto& m : model->materials)
                    if (!m.look.texture.empty() && !library.textureExists(m.look.texture, &why))
                        return rel + ": material \"" + m.look.name + "\": " + why;
            }
            auto problems = library.checkTextures();
            return problems.empty() ? "" : problems.front();
        }
        if (file.extension() == ".png") {
            std::string why;
            if (inside && rel == "textures/" + stem + ".png") {
                library.texture(stem, &why);
            } else {
                models::Image image;
                if (!models::readPng(path, image, why)) why = rel + ": " + why;
            }
            return why;
        }
        if (inside && rel.rfind("prefabs/", 0) == 0) {
            // Drops the 8 characters of "prefabs/" and the 5 of ".json": "prefabs/cars/Van.json"
            // has 21, which leaves the 8 of "cars/Van". A five-character ending is taken for
            // granted.
            std::string name = rel.substr(8, rel.size() - 8 - 5);
            bool active = true;
            auto p = prefab(name);
            // The instance is destroyed again without having been activated: build leaves the root
            // inactive, and the state it reports is not applied.
            GameObject& made = p->build(scratch.activeScene(), nullptr, active);
            scratch.destroy(made);
        } else {
            auto doc = parse(readFile(path, rel), rel);
            // Outside scenes/ a file counts as a scene if it has an "objects" key. Other JSON,
            // such as a materials list, is only checked for its syntax.
            bool isScene = (inside && rel.rfind("scenes/", 0) == 0) ||
                           (doc->root().isObject() && doc->root().contains("objects"));
            if (isScene) {
                Scene scene(scratch, "check");
                buildScene(*doc, scene);
            }
        }
        // Loading found every model and texture the file names; here each texture is decoded.
        auto problems = library.checkTextures();
        if (!problems.empty()) return rel + ": " + problems.front();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// ---------------------------------------------------------------------------------------------

void TreeBuilder::localMaterials(JsonValue mats, const std::string& where) {
    if (!mats.isObject()) fail(where, "expects {\"name\": {\"color\": [r, g, b]}}");
    for (auto [nameView, m] : mats.members()) {
        std::string name(nameView);
        if (!m.isObject()) fail(where + "/" + name, "expects an object");
        // A material already in use keeps what the game did to it (a repaint lasts across loads).
        if (engine_.materials().find(name)) continue;
        auto mat = engine_.materials().getOrCreate(name);
        for (JsonMember member : m.members()) {
            const std::string key(member.key);
            const JsonValue v = member.value;
            // Three numbers leave the alpha at 1: [1, 0.5, 0] gives 1, 0.5, 0, 1. The size check
            // also keeps `i` within the four places of `c`.
            auto colour = [&](Color& out) {
                if (!v.isArray() || v.size() < 3 || v.size() > 4)
                    fail(where + "/" + name, key + " expects [r, g, b(, a)]");
                float c[4] = {0, 0, 0, 1};
                int i = 0;
                for (JsonValue x : v.elements()) {
                    if (!x.isNumber()) fail(where + "/" + name, key + " expects numbers");
                    c[i++] = float(x.number());
                }
                out = {c[0], c[1], c[2], c[3]};
            };
            // Except for the two colours, which report their own shape errors, a known key with a
            // value of the wrong type fails its condition and ends in the last branch together
            // with the unknown keys.
            if (key == "color")
                colour(mat->color);
            else if (key == "emission")
                colour(mat->emission);
            else if (key == "texture" && v.isString()) {
                mat->texture = std::string(v.string());
                std::string why;
                if (!mat->texture.empty() && !engine_.service<models::ModelLibrary>().textureExists(mat->texture, &why))
                    fail(where + "/" + name, why);
            } else if (key == "smoothness" && v.isNumber())
                mat->smoothness = float(v.number());
            else if (key == "metallic" && v.isNumber())
                mat->metallic = float(v.number());
            else
                fail(where + "/" + name, "unknown or malformed key \"" + key + "\"");
        }
    }
}

// Sets only what the entry gives. On a prefab instance the missing keys therefore keep the values
// from the prefab's file.
void TreeBuilder::applyTransform(const Entry& e, GameObject& obj) {
    auto vec3 = [&](JsonValue v, const char* key) -> Vec3 {
        float c[3] = {0, 0, 0};
        int i = 0;
        if (v.isArray() && v.size() == 3)
            for (JsonValue x : v.elements()) {
                if (!x.isNumber()) break;
                c[i++] = float(x.number());
            }
        // One test covers every bad shape, because `i` reaches 3 only for an array of three
        // numbers. [1, "a", 3] stops with `i` at 1, and an array of two never starts.
        if (i != 3) fail(filePath(&obj), std::string(key) + " expects [x, y, z]");
        return {c[0], c[1], c[2]};
    };
    if (e.position) obj.transform().setLocalPosition(vec3(e.position, "position"));
    if (e.rotation) obj.transform().setLocalRotation(Quat::euler(vec3(e.rotation, "rotation")));
    if (e.scale) obj.transform().setLocalScale(vec3(e.scale, "scale"));
}

// Builds the entry `j` and, by recursion, its children. A prefab entry is handed to the prefab's
// own build and then adjusted; a plain one is made here. Field values are only queued, so the
// caller must run resolveAll after its last root.
GameObject& TreeBuilder::buildObject(JsonValue j, Scene& scene, GameObject* parent, const Scope& scope,
                                     int depth, bool& activeFlag) {
    // Set anew for each root, as the place where filePath stops climbing. Nested calls leave it
    // alone, so errors deep in the tree still give the path from the file's root.
    if (depth == 0) outer_ = parent;
    if (!j.isObject()) fail(parent ? filePath(parent) : "/", "an object entry must be a JSON object");
    if (depth > SceneFiles::kMaxDepth) fail(filePath(parent), "objects nested too deep");
    const Entry e(j);
    if (e.name && !e.name.isString())
        fail(parent ? filePath(parent) : "/", "name expects a string, got " + std::string(e.name.typeName()));
    // A missing name reads as an empty view. On a prefab instance that means keeping the name the
    // prefab gives its root.
    std::string_view name = e.name.string();
    activeFlag = true;
    if (e.active) {
        if (!e.active.isBoolean()) fail(filePath(parent, name), "active expects a bool");
        activeFlag = e.active.boolean();
    }
    // The first key in the file that this kind of entry does not have.
    auto refuseUnknownKeys = [&](std::initializer_list<std::string_view> keys, const char* onWhat) {
        for (auto [key, _] : j.members())
            if (!oneOf(key, keys))
                fail(filePath(parent, name), "unknown key \"" + std::string(key) + "\"" + onWhat);
    };

    if (e.prefab) {
        // Entry knows `components` and `children`, so they do not set `unknown` and have to be
        // tested separately. The same goes for `overrides` on a plain object.
        if (e.unknown || e.components || e.children)
            refuseUnknownKeys(
                {"prefab", "name", "active", "position", "rotation", "scale", "overrides", "tag"},
                " on a prefab instance");
        if (!e.prefab.isString()) fail(filePath(parent, name), "prefab expects a prefab name");
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = files_.prefab(std::string(e.prefab.string()));
        } catch (const LoadError& err) {
            fail(filePath(parent, name), err.what());
        }
        bool templateActive = true;
        GameObject* built = nullptr;
        try {
            // The prefab uses another TreeBuilder, so `pending_` and `outer_` of this one are
            // untouched, and the instance comes back with its own fields already assigned.
            built = &prefab->build(scene, parent, templateActive);
        } catch (const LoadError& err) {
            fail(filePath(parent, name), err.what());
        }
        GameObject& root = *built;
        // Without an `active` key the instance takes the state written in the prefab's file.
        if (!e.active) activeFlag = templateActive;
        if (!name.empty()) root.setName(std::string(name));
        if (e.tag.isString()) root.setTag(std::string(e.tag.string()));
        applyTransform(e, root);
        // Queued in this builder with this file's scope, so a path given as an override's value is
        // looked up in the file that holds the instance, not inside the prefab.
        if (e.overrides) addOverrides(e.overrides, root, scope);
        // The root stays inactive until its caller decides; a nested instance follows its entry.
        if (depth > 0) root.setActive(activeFlag);
        return root;
    }
    if (e.unknown || e.overrides)
        refuseUnknownKeys(
            {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, "");

    // The first object of a tree is made inactive first, so that nothing wakes while it is
    // half-built, also under a parent that is awake.
    GameObject& obj = scene.createObject(std::string(name), parent);
    if (depth == 0) obj.setActive(false);
    if (e.tag) {
        if (!e.tag.isString()) fail(filePath(&obj), "tag expects a string");
        obj.setTag(std::string(e.tag.string()));
    }
    applyTransform(e, obj);
    Scope own = scope;
    // A scene never sets `rootName`, so this holds only for the first object of a prefab.
    // Components and children take the copy, and the paths in their fields start from this object
    // instead of the scene's roots.
    if (scope.root == nullptr && !scope.rootName.empty() && depth == 0) own.root = &obj;  // a prefab's root
    if (e.components) addComponents(e.components, obj, own);
    if (e.children) {
        if (!e.children.isArray()) fail(filePath(&obj), "children expects a list");
        obj.reserveChildren(e.children.size());
        for (JsonValue k : e.children.elements()) {
            bool kidActive = true;
            GameObject& kid = buildObject(k, scene, &obj, own, depth + 1, kidActive);
            kid.setActive(kidActive);
        }
    }
    if (depth > 0) obj.setActive(activeFlag);
    return obj;
}

// Queues values for fields of an instance that is already built. Their assignment comes after the
// prefab's own, so they replace what its file set, and the component is validated again with the
// new values.
void TreeBuilder::addOverrides(JsonValue ov, GameObject& root, const Scope& scope) {
    if (!ov.isObject()) fail(filePath(&root), "overrides expect {\"Child/Path:Component.field\": value}");
    for (auto [keyView, value] : ov.members()) {
        std::string key(keyView);
        size_t colon = key.find(':');
        // The search starts at the colon, so object names may contain dots. "Arm/Lamp:Light.range"
        // has its colon at 8 and its dot at 14, which gives the child Arm/Lamp, the component
        // Light and the field range. With nothing before the colon, the target is the instance's
        // root.
        size_t dot = key.find('.', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || dot == std::string::npos)
            fail(filePath(&root), "override \"" + key + "\" is not \"Child/Path:Component.field\"");
        std::string sub = key.substr(0, colon), type = key.substr(colon + 1, dot - colon - 1),
                    fieldName = key.substr(dot + 1);
        GameObject* target = &root;
        if (!sub.empty()) {
            Transform* t = root.transform().find(sub);
            if (!t) fail(filePath(&root), "override \"" + key + "\": no child " + sub);
            target = &t->gameObject();
        }
        Component* c = target->getComponent(type);
        if (!c) fail(filePath(target), "override \"" + key + "\": no component " + type);
        const ComponentInfo* info = files_.registry_->find(type);
        const FieldInfo* field = info ? info->findField(fieldName) : nullptr;
        if (!field) fail(filePath(target), "unknown field " + type + "." + fieldName);
        pending_.push_back({c, info, field, value, scope, target});
    }
}

// Adds the components in file order, each with its default values. Types and field names are
// checked at once; only the values wait for the second pass.
void TreeBuilder::addComponents(JsonValue list, GameObject& obj, const Scope& scope) {
    if (!list.isArray()) fail(filePath(&obj), "components expects a list");
    obj.reserveComponents(list.size());
    for (JsonValue c : list.elements()) {
        JsonValue typeJson = c.find("type");
        if (!typeJson.isString()) fail(filePath(&obj), "a component needs a \"type\"");
        std::string_view type = typeJson.string();
        const ComponentInfo* info = files_.registry_->find(type);
        if (!info) fail(filePath(&obj), "unknown component " + std::string(type));
        Component& comp = obj.addComponent(info->create(), info->name);
        for (auto [key, value] : c.members()) {
            if (key == "type") continue;
            // The object is not awake yet: this only sets the flag its hooks will read.
            if (key == "enabled") {
                if (!value.isBoolean()) fail(filePath(&obj), info->name + ".enabled expects a bool");
                comp.setEnabled(value.boolean());
                continue;
            }
            const FieldInfo* field = info->findField(key);
            if (!field) fail(filePath(&obj), "unknown field " + info->name + "." + std::string(key));
            // A value may name an object further down the file that does not exist yet, so it is
            // kept as it stands, with its scope, for resolveAll.
            pending_.push_back({&comp, info, field, value, scope, &obj});
        }
    }
}

// Packs a UI event into one FieldValue: the target in `object`, the component's name in `text`,
// the operation in `op` and exactly one argument in `list`. FieldTraits<Binding> unpacks the same
// places. It runs in the second pass, when the target exists.
FieldValue TreeBuilder::bindingValue(JsonValue j, const Scope& scope) {
    JsonValue target = j.find("target"), component = j.find("component"), opJson = j.find("op");
    if (!j.isObject() || !target || !component || !opJson)
        throw FieldError{"a UI event needs target, component and op"};
    for (auto [key, _] : j.members())
        if (!oneOf(key, {"target", "component", "op", "arg"}))
            throw FieldError{"unknown key \"" + std::string(key) + "\" in a UI event"};
    if (!target.isString() || !component.isString() || !opJson.isString())
        throw FieldError{"a UI event's target, component and op are strings"};
    FieldValue v;
    v.kind = FieldValue::Kind::Binding;
    v.object = resolvePath(scope, target.string());
    v.text = std::string(component.string());
    std::string opName(opJson.string());
    // Operations of the object itself have their own table, so there is no component to look for
    // on the target.
    if (v.text == "GameObject") {
        v.op = findObjectOp(opName);
    } else {
        const ComponentInfo* info = files_.registry_->find(v.text);
        if (!info) throw FieldError{"UI event names unknown component " + v.text};
        // Checked while loading, so that a wrong target is reported with the file and field rather
        // than when the event fires.
        if (!v.object->getComponent(v.text))
            throw FieldError{"dangling reference: " + v.object->path() + " has no " + v.text};
        v.op = info->findOp(opName);
    }
    if (!v.op) throw FieldError{v.text + " has no operation " + opName};
    JsonValue arg = j.find("arg");
    // Relies on `v.op`, which the test above has shown to be set.
    auto need = [&](bool ok) {
        if (!ok)
            throw FieldError{v.text + "." + opName + " takes " + argKindName(v.op->arg) + " as its argument"};
    };
    FieldValue a;
    // Without an argument, an operation that takes one receives the control's own value
    // (the slider's value, the toggle's state) when the event fires.
    if (!arg && v.op->arg != ArgKind::None) {
        v.list.push_back(a);
        return v;
    }
    switch (v.op->arg) {
        case ArgKind::None:
            // An argument of null is refused too, since a key that is present tests true whatever
            // its value.
            need(!arg);
            break;
        case ArgKind::Int:
            // 2 is accepted and 2.0 is not, because a number written with a fraction or an
            // exponent reads as Float.
            need(arg.isWholeNumber());
            a = FieldValue::fromNumber(arg.number(), true);
            break;
        case ArgKind::Float:
            need(arg.isNumber());
            a = FieldValue::fromNumber(arg.number(), false);
            break;
        case ArgKind::Bool:
            need(arg.isBoolean());
            a = FieldValue::fromBool(arg.boolean());
            break;
        case ArgKind::String:
            need(arg.isString());
            a = FieldValue::fromString(std::string(arg.string()));
            break;
        case ArgKind::Object:
            need(arg.isString() || arg.isNull());
            // An explicit null leaves `a` Null, the same as no argument. Binding::invoke does not
            // replace it with the event's value for this kind of operation.
            if (arg.isString()) {
                a.kind = FieldValue::Kind::Object;
                a.object = resolvePath(scope, arg.string());
            }
            break;
    }
    v.list.push_back(a);
    return v;
}

// Converts one JSON value by its own type and by what the field expects. `element` is true for an
// item of a list: in a list field [[0, 0], [3, 4]] the outer array is the list and the inner ones,
// read with `element` set, are vectors. An array in any other field is a vector.
FieldValue TreeBuilder::toValue(JsonValue j, const FieldInfo& field, const Scope& scope, bool element) {
    using Type = JsonValue::Type;
    bool isList = !element && field.list;
    // A list of bindings goes through the list branch first, and each of its elements then returns
    // from here.
    if (field.binding && !isList) return bindingValue(j, scope);
    if (isList) {
        if (!j.isArray()) throw FieldError{"expects a list"};
        FieldValue v;
        v.kind = FieldValue::Kind::List;
        v.list.reserve(j.size());
        size_t i = 0;
        for (JsonValue e : j.elements()) {
            try {
                v.list.push_back(toValue(e, field, scope, true));
            } catch (FieldError& err) {
                // Puts the index from 0 in front, so an error in the third element begins with
                // "[2]".
                throw FieldError{"[" + std::to_string(i) + "] " + err.message};
            }
            ++i;
        }
        return v;
    }
    switch (j.type()) {
        case Type::Null:
            return {};
        case Type::Boolean:
            return FieldValue::fromBool(j.boolean());
        case Type::Integer:
        case Type::Unsigned:
            return FieldValue::fromNumber(j.number(), true);
        case Type::Float:
            return FieldValue::fromNumber(j.number(), false);
        case Type::Array: {
            // Checked before the copy, so no more than four numbers are written to `vec`.
            if (j.size() < 2 || j.size() > 4) throw FieldError{"a vector has 2 to 4 numbers"};
            FieldValue v;
            v.kind = FieldValue::Kind::Vector;
            for (JsonValue x : j.elements()) {
                if (!x.isNumber()) throw FieldError{"a vector holds numbers only"};
                v.vec[v.vecSize++] = float(x.number());
            }
            return v;
        }
        case Type::String: {
            std::string_view s = j.string();
            FieldValue v;
            // The same JSON string can be an object's path, the name of an asset or plain text.
            // The field's C++ type decided which when it was registered.
            switch (field.strings) {
                case FieldValue::Kind::Object:
                    v.kind = FieldValue::Kind::Object;
                    v.object = resolvePath(scope, s);
                    return v;
                case FieldValue::Kind::Material:
                    v.kind = FieldValue::Kind::Material;
                    v.material = engine_.materials().find(std::string(s));
                    if (!v.material) throw FieldError{"unknown material \"" + std::string(s) + "\""};
                    return v;
                case FieldValue::Kind::Prefab:
                    v.kind = FieldValue::Kind::Prefab;
                    try {
                        v.prefab = files_.prefab(std::string(s));
                    } catch (const LoadError& e) {
                        // Changed to a FieldError because resolveAll catches that type and adds
                        // the object and field to the message.
                        throw FieldError{e.what()};
                    }
                    return v;
                case FieldValue::Kind::Clip:
                    v.kind = FieldValue::Kind::Clip;
                    v.clip = engine_.clips().find(std::string(s));
                    if (!v.clip) throw FieldError{"unknown sound clip \"" + std::string(s) + "\""};
                    return v;
                default:
                    return FieldValue::fromString(std::string(s));
            }
        }
        case Type::Object:
            break;
    }
    throw FieldError{"a JSON object is not a value for this field"};
}

// The second pass: assigns every queued value in the order it was queued, so the later of two
// values for one field stays, and validates only after that, since a check may look at several
// fields.
void TreeBuilder::resolveAll() {
    for (const PendingField& p : pending_) {
        try {
            FieldValue v = toValue(p.value, *p.field, p.scope, false);
            p.field->assign(*p.component, v);
        } catch (const FieldError& e) {
            fail(filePath(p.object),
                 p.info->name + "." + p.field->name + " (" + p.field->type + "): " + e.message);
        } catch (const ScriptError& e) {
            fail(filePath(p.object), p.info->name + "." + p.field->name + ": " + e.what());
        }
    }
    // Each component with fields from this file, once all of them are set.
    const Component* last = nullptr;
    for (const PendingField& p : pending_) {
        // Fields of one component are queued side by side, so comparing with the last one checked
        // is enough to run its check once. Overrides that alternate between two components merely
        // repeat a check.
        if (p.component == last || !p.info->validate) continue;
        last = p.component;
        try {
            p.info->validate(*p.component);
        } catch (const FieldError& e) {
            fail(filePath(p.object), p.info->name + ": " + e.message);
        }
    }
    // Drops the pointers and document handles, so nothing is assigned twice if the builder is used
    // again.
    pending_.clear();
}

}  // namespace tb
