#include "platform/scenes/scene_files.h"

#include "platform/scenes/json_document.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/prefab.h"

namespace tb {

using json = nlohmann::json;
namespace fs = std::filesystem;


namespace {

std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The library gives the place of an error other than a syntax error (a number too large for a
// double) only to a SAX reader, so a text that failed is read once more, building nothing, to
// learn where it stopped.
struct ErrorPlace {
    size_t byte = std::string::npos;
    size_t tokenLength = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(size_t position, const std::string& token, const json::exception&) {
        byte = position;
        tokenLength = token.size();
        return false;
    }
};

std::string placeOfError(const std::string& text) {
    ErrorPlace place;
    json::sax_parse(text, &place);
    if (place.byte == std::string::npos) return "";
    // The reader stands just past the token it refused; point at the token's start.
    size_t start = place.byte >= place.tokenLength ? place.byte - place.tokenLength : 0;
    return " at " + lineAndColumn(text, start);
}

// The first value nested deeper than `limit`: where the parser's depth check refused the text.
size_t firstTooDeep(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') continue;
        if (c == ']' || c == '}') {
            --depth;
            continue;
        }
        if (depth > limit) return i;
        if (c == '[' || c == '{') ++depth;
        else if (c == '"') inString = true;
    }
    return text.size();
}

// Builds the document as the library's own reader does, refusing a value nested deeper than
// `limit` at the same event where a depth callback would. With a callback the library rereads
// each finished container, which made long arrays quadratic; this reader keeps the count itself.
class DepthLimitedReader {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<json>;
    DepthLimitedReader(json& into, int limit, std::function<void()> tooDeep)
        : dom_(into), limit_(limit), tooDeep_(std::move(tooDeep)) {}

    bool null() { return check() && dom_.null(); }
    bool boolean(bool v) { return check() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return check() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return check() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return check() && dom_.number_float(v, s); }
    bool string(std::string& v) { return check() && dom_.string(v); }
    bool binary(json::binary_t& v) { return check() && dom_.binary(v); }
    bool key(std::string& v) { return check() && dom_.key(v); }
    bool start_object(size_t n) {
        check();
        ++depth_;
        return dom_.start_object(n);
    }
    bool start_array(size_t n) {
        check();
        ++depth_;
        return dom_.start_array(n);
    }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(size_t position, const std::string& token, const Exception& e) {
        return dom_.parse_error(position, token, e);
    }

private:
    // `depth_` containers enclose the event.
    bool check() {
        if (depth_ > limit_) tooDeep_();
        return true;
    }
    Dom dom_;
    int limit_;
    int depth_ = 0;
    std::function<void()> tooDeep_;
};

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
    GameObject* root = nullptr;
    std::string rootName;
};

GameObject* uniqueChild(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name,
                        const std::string& path) {
    GameObject* found = nullptr;
    for (const auto& o : list)
        if (o->name() == name) {
            if (found) throw FieldError{"ambiguous path " + path + ": two objects named \"" + std::string(name) + "\""};
            found = o.get();
        }
    return found;
}

GameObject* resolvePath(const Scope& scope, const std::string& path) {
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
                at = name == scope.rootName ? scope.root : nullptr;
            } else {
                at = uniqueChild(scope.scene->roots(), name, path);
            }
        } else {
            at = uniqueChild(at->children(), name, path);
        }
        if (!at) throw FieldError{"dangling reference: no object at " + path};
    }
    return at;
}

struct PendingField {
    Component* component;
    const ComponentInfo* info;
    const FieldInfo* field;
    const json* value;
    Scope scope;
    std::string objectPath;
};

}  // namespace

std::string libraryMessage(const json::exception& e) {
    std::string what = e.what();
    size_t end = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

class FilePrefab;

// Builds object trees from a file's JSON in two passes: objects and components first, then
// field values, so that references may point forwards.
class TreeBuilder {
public:
    TreeBuilder(SceneFiles& files, Engine& engine, std::string label) : files_(files), engine_(engine), label_(std::move(label)) {}

    GameObject& buildObject(const json& j, Scene& scene, GameObject* parent, const Scope& scope, const std::string& parentPath,
                            int depth, bool& activeFlag);
    void resolveAll();
    void localMaterials(const json& doc);

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(label_ + ": " + where + ": " + what);
    }

private:
    FieldValue toValue(const json& j, const FieldInfo& field, const Scope& scope, bool element);
    FieldValue bindingValue(const json& j, const Scope& scope);
    void addComponents(const json& list, GameObject& obj, const Scope& scope, const std::string& path);
    void applyTransform(const json& j, GameObject& obj, const std::string& path);

    SceneFiles& files_;
    Engine& engine_;
    std::string label_;
    std::vector<PendingField> pending_;
    std::map<std::string, std::shared_ptr<Material>> local_;
};

class FilePrefab : public Prefab {
public:
    FilePrefab(SceneFiles& files, std::string name, std::shared_ptr<SceneFiles::Document> doc)
        : files_(&files), name_(std::move(name)), doc_(std::move(doc)) {}
    const std::string& name() const override { return name_; }
    GameObject& build(Scene& scene, GameObject* parent, bool& activeInTemplate) const override {
        auto& stack = files_->building_;
        for (const auto& n : stack)
            if (n == name_) {
                std::string chain;
                for (const auto& s : stack) chain += s + " -> ";
                throw LoadError(doc_->label + ": prefab cycle: " + chain + name_);
            }
        stack.push_back(name_);
        struct Pop {
            std::vector<std::string>& s;
            ~Pop() { s.pop_back(); }
        } pop{stack};
        try {
            TreeBuilder builder(*files_, scene.engine(), doc_->label);
            builder.localMaterials(doc_->root);
            const json& rootJson = doc_->root.contains("root") ? doc_->root["root"] : doc_->root;
            Scope scope;
            scope.scene = &scene;
            // A name that is not a string is refused by buildObject, with the file and place.
            bool named = rootJson.is_object() && rootJson.contains("name") && rootJson["name"].is_string();
            scope.rootName = named ? rootJson["name"].get<std::string>() : name_;
            // The root is built inactive so that nothing wakes before the caller placed it.
            GameObject& root = builder.buildObject(rootJson, scene, parent, scope, "", 0, activeInTemplate);
            builder.resolveAll();
            return root;
        } catch (const json::exception& e) {
            throw LoadError(doc_->label + ": " + libraryMessage(e));
        }
    }

private:
    SceneFiles* files_;
    std::string name_;
    std::shared_ptr<SceneFiles::Document> doc_;
};

SceneFiles::SceneFiles(const Registry& registry, std::string contentDir)
    : registry_(&registry), contentDir_(std::move(contentDir)) {}

std::shared_ptr<SceneFiles::Document> SceneFiles::parse(const std::string& text, const std::string& label) {
    if (text.size() > kMaxFileBytes) throw LoadError(label + ": file too large");
    auto doc = std::make_shared<Document>();
    doc->label = label;
    DepthLimitedReader reader(doc->root, kMaxDepth, [&] {
        throw LoadError(label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels at " +
                        lineAndColumn(text, firstTooDeep(text, kMaxDepth)));
    });
    try {
        json::sax_parse(text, &reader);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t colon = what.find("parse error");
        throw LoadError(label + ": malformed JSON at " + lineAndColumn(text, e.byte ? e.byte - 1 : 0) + ": " +
                        (colon != std::string::npos ? what.substr(colon) : what));
    } catch (const json::exception& e) {
        throw LoadError(label + ": unreadable JSON" + placeOfError(text) + ": " + libraryMessage(e));
    }
    return doc;
}

std::shared_ptr<SceneFiles::Document> SceneFiles::parseFile(const std::string& path, const std::string& label) {
    return parse(readFile(path, label), label);
}

void SceneFiles::install(Engine& engine) {
    loadSharedAssets(engine);
    registry_->installMessages(engine);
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
    if (sharedLoadedFor_ == &engine) return;
    sharedLoadedFor_ = &engine;
    std::string materials = contentDir_ + "/materials.json";
    if (fs::exists(materials)) {
        auto doc = parseFile(materials, "materials.json");
        TreeBuilder b(*this, engine, "materials.json");
        b.localMaterials(json{{"materials", doc->root}});
    }
    std::string clips = contentDir_ + "/audio/clips.json";
    if (fs::exists(clips)) {
        auto doc = parseFile(clips, "audio/clips.json");
        if (!doc->root.is_object()) throw LoadError("audio/clips.json: expects {\"name\": seconds}");
        for (auto& [name, len] : doc->root.items()) {
            auto clip = engine.clips().getOrCreate(name);
            clip->length = len.is_number() ? len.get<double>() : 1.0;
        }
    }
}

bool SceneFiles::sceneExists(const std::string& name) const {
    return fs::exists(contentDir_ + "/scenes/" + name + ".json");
}

std::vector<std::string> SceneFiles::sceneNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(contentDir_ + "/scenes", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void SceneFiles::loadScene(const std::string& name, Scene& into) {
    // Names come from scenes and the save; keep them inside the content folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw LoadError("no scene named \"" + name + "\"");
    std::string path = contentDir_ + "/scenes/" + name + ".json";
    if (!fs::exists(path)) throw LoadError("no scene named \"" + name + "\"");
    std::string label = "scenes/" + name + ".json";
    // A reload (Retry, the chase camera's reload on entry) builds from the document parsed the
    // last time, unless the file changed on disk since.
    std::error_code sizeError, timeError;
    auto size = fs::file_size(path, sizeError);
    auto written = fs::last_write_time(path, timeError);
    auto cached = parsedScenes_.find(name);
    std::shared_ptr<Document> doc;
    if (!sizeError && !timeError && cached != parsedScenes_.end() && cached->second.size == size &&
        cached->second.written == written) {
        doc = cached->second.doc;
    } else {
        doc = parse(readFile(path, label), label);
        if (!sizeError && !timeError) parsedScenes_[name] = {size, written, doc};
    }
    buildSceneCatching(*doc, label, into);
}

void SceneFiles::loadSceneText(const std::string& text, const std::string& label, Scene& into) {
    auto doc = parse(text, label);
    buildSceneCatching(*doc, label, into);
}

void SceneFiles::buildSceneCatching(const Document& doc, const std::string& label, Scene& into) {
    // Every check below reads the JSON by its type first; this only keeps a slip from reaching
    // the player as the library's message without the file's name.
    try {
        buildScene(doc, label, into);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(label + ": " + libraryMessage(e));
    }
}

void SceneFiles::buildScene(const Document& doc, const std::string& label, Scene& into) {
    const json& root = doc.root;
    if (!root.is_object()) throw LoadError(label + ": expects an object with \"objects\"");
    Engine& engine = into.engine();
    loadSharedAssets(engine);
    TreeBuilder b(*this, engine, label);
    b.localMaterials(root);
    for (auto& [key, _] : root.items())
        if (key != "objects" && key != "materials" && key != "skybox" && key != "scene")
            b.fail("/", "unknown key \"" + key + "\"");
    if (root.contains("skybox")) {
        const json& s = root["skybox"];
        if (!s.is_string()) b.fail("/", "skybox expects a material name");
        into.skybox = engine.materials().find(s.get<std::string>());
        if (!into.skybox) b.fail("/", "unknown material \"" + s.get<std::string>() + "\" for the skybox");
    }
    Scope scope;
    scope.scene = &into;
    if (root.contains("objects")) {
        const json& objs = root["objects"];
        if (!objs.is_array()) b.fail("/", "\"objects\" expects a list");
        for (const json& o : objs) {
            bool active = true;
            GameObject& made = b.buildObject(o, into, nullptr, scope, "", 0, active);
            made.setActive(active);  // the scene is not live yet: nothing wakes
        }
    }
    b.resolveAll();
}

std::shared_ptr<const Prefab> SceneFiles::prefab(const std::string& name) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    if (name.empty() || name.find("..") != std::string::npos) throw LoadError("no prefab named \"" + name + "\"");
    std::string path = contentDir_ + "/prefabs/" + name + ".json";
    if (!fs::exists(path)) throw LoadError("no prefab named \"" + name + "\"");
    auto doc = parseFile(path, "prefabs/" + name + ".json");
    if (!doc->root.is_object()) throw LoadError(doc->label + ": expects an object");
    auto p = std::make_shared<FilePrefab>(*this, name, doc);
    prefabs_[name] = p;
    return p;
}

std::string SceneFiles::checkFile(const std::string& path, Engine& scratch) {
    try {
        const fs::path relative = fs::relative(path, contentDir_);
        // A file from outside the content folder is named as it was given, and is no prefab or
        // scene of the game's whatever its folders are called.
        const bool inside = !relative.empty() && *relative.begin() != "..";
        const std::string rel = inside ? relative.string() : path;
        if (inside && rel.rfind("prefabs/", 0) == 0) {
            std::string name = rel.substr(8, rel.size() - 8 - 5);
            bool active = true;
            auto p = prefab(name);
            GameObject& made = p->build(scratch.activeScene(), nullptr, active);
            scratch.destroy(made);
        } else {
            std::string text = readFile(path, rel);
            bool isScene = inside && rel.rfind("scenes/", 0) == 0;
            if (!isScene) {
                auto doc = parse(text, rel);
                isScene = doc->root.is_object() && doc->root.contains("objects");
            }
            if (isScene) {
                Scene scene(scratch, "check");
                loadSceneText(text, rel, scene);
            }
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// ---------------------------------------------------------------------------------------------

void TreeBuilder::localMaterials(const json& doc) {
    if (!doc.is_object() || !doc.contains("materials")) return;
    const json& mats = doc["materials"];
    if (!mats.is_object()) fail("materials", "expects {\"name\": {\"color\": [r, g, b]}}");
    for (auto& [name, m] : mats.items()) {
        if (!m.is_object()) fail("materials/" + name, "expects an object");
        // A material already in use keeps what the game did to it (a repaint lasts across loads).
        if (engine_.materials().find(name)) continue;
        auto mat = engine_.materials().getOrCreate(name);
        for (auto& [key, v] : m.items()) {
            // Named captures: clang before 16 cannot capture a structured binding implicitly.
            auto colour = [&v = v, &key = key, &name = name, this](Color& out) {
                if (!v.is_array() || v.size() < 3 || v.size() > 4) fail("materials/" + name, key + " expects [r, g, b(, a)]");
                for (auto& x : v)
                    if (!x.is_number()) fail("materials/" + name, key + " expects numbers");
                out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
            };
            if (key == "color") colour(mat->color);
            else if (key == "emission") colour(mat->emission);
            else if (key == "texture" && v.is_string()) mat->texture = v.get<std::string>();
            else if (key == "smoothness" && v.is_number()) mat->smoothness = v.get<float>();
            else if (key == "metallic" && v.is_number()) mat->metallic = v.get<float>();
            else fail("materials/" + name, "unknown or malformed key \"" + key + "\"");
        }
    }
}

void TreeBuilder::applyTransform(const json& j, GameObject& obj, const std::string& path) {
    auto vec3 = [&](const char* key) -> Vec3 {
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            fail(path, std::string(key) + " expects [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    };
    if (j.contains("position")) obj.transform().setLocalPosition(vec3("position"));
    if (j.contains("rotation")) obj.transform().setLocalRotation(Quat::euler(vec3("rotation")));
    if (j.contains("scale")) obj.transform().setLocalScale(vec3("scale"));
}

GameObject& TreeBuilder::buildObject(const json& j, Scene& scene, GameObject* parent, const Scope& scope,
                                     const std::string& parentPath, int depth, bool& activeFlag) {
    if (!j.is_object()) fail(parentPath.empty() ? "/" : parentPath, "an object entry must be a JSON object");
    if (depth > SceneFiles::kMaxDepth) fail(parentPath, "objects nested too deep");
    if (j.contains("name") && !j["name"].is_string())
        fail(parentPath.empty() ? "/" : parentPath, "name expects a string, got " + std::string(j["name"].type_name()));
    std::string name = j.contains("name") ? j["name"].get<std::string>() : "";
    activeFlag = true;
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) fail(parentPath + "/" + name, "active expects a bool");
        activeFlag = j["active"].get<bool>();
    }

    if (j.contains("prefab")) {
        for (auto& [key, _] : j.items())
            if (key != "prefab" && key != "name" && key != "active" && key != "position" && key != "rotation" &&
                key != "scale" && key != "overrides" && key != "tag")
                fail(parentPath + "/" + name, "unknown key \"" + key + "\" on a prefab instance");
        if (!j["prefab"].is_string()) fail(parentPath + "/" + name, "prefab expects a prefab name");
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = files_.prefab(j["prefab"].get<std::string>());
        } catch (const LoadError& e) {
            fail(parentPath + "/" + name, e.what());
        }
        bool templateActive = true;
        GameObject* built = nullptr;
        try {
            built = &prefab->build(scene, parent, templateActive);
        } catch (const LoadError& e) {
            fail(parentPath + "/" + name, e.what());
        }
        GameObject& root = *built;
        if (!j.contains("active")) activeFlag = templateActive;
        if (!name.empty()) root.setName(name);
        if (j.contains("tag") && j["tag"].is_string()) root.setTag(j["tag"].get<std::string>());
        std::string path = parentPath + "/" + root.name();
        applyTransform(j, root, path);
        if (j.contains("overrides")) {
            const json& ov = j["overrides"];
            if (!ov.is_object()) fail(path, "overrides expect {\"Child/Path:Component.field\": value}");
            for (auto& [key, value] : ov.items()) {
                size_t colon = key.find(':');
                size_t dot = key.find('.', colon == std::string::npos ? 0 : colon);
                if (colon == std::string::npos || dot == std::string::npos)
                    fail(path, "override \"" + key + "\" is not \"Child/Path:Component.field\"");
                std::string sub = key.substr(0, colon), type = key.substr(colon + 1, dot - colon - 1),
                            fieldName = key.substr(dot + 1);
                GameObject* target = &root;
                if (!sub.empty()) {
                    Transform* t = root.transform().find(sub);
                    if (!t) fail(path, "override \"" + key + "\": no child " + sub);
                    target = &t->gameObject();
                }
                Component* c = target->getComponent(type);
                if (!c) fail(target->path(), "override \"" + key + "\": no component " + type);
                const ComponentInfo* info = files_.registry_->find(type);
                const FieldInfo* field = info ? info->findField(fieldName) : nullptr;
                if (!field) fail(target->path(), "unknown field " + type + "." + fieldName);
                pending_.push_back({c, info, field, &value, scope, target->path()});
            }
        }
        // The root is inactive until its caller decides; a nested instance follows its entry.
        if (parent) root.setActive(activeFlag);
        return root;
    }

    for (auto& [key, _] : j.items())
        if (key != "name" && key != "tag" && key != "active" && key != "position" && key != "rotation" && key != "scale" &&
            key != "components" && key != "children")
            fail(parentPath + "/" + name, "unknown key \"" + key + "\"");

    // A root is made inactive first, so that nothing wakes while the tree is half-built.
    GameObject& obj = scene.createObject(name, parent);
    if (!parent) obj.setActive(false);
    std::string path = parentPath + "/" + name;
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) fail(path, "tag expects a string");
        obj.setTag(j["tag"].get<std::string>());
    }
    applyTransform(j, obj, path);
    Scope own = scope;
    if (scope.root == nullptr && !scope.rootName.empty() && depth == 0) own.root = &obj;  // a prefab's root
    if (j.contains("components")) addComponents(j["components"], obj, own, path);
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) fail(path, "children expects a list");
        for (const json& k : kids) {
            bool kidActive = true;
            GameObject& kid = buildObject(k, scene, &obj, own, path, depth + 1, kidActive);
            kid.setActive(kidActive);
        }
    }
    if (parent) obj.setActive(activeFlag);
    return obj;
}

void TreeBuilder::addComponents(const json& list, GameObject& obj, const Scope& scope, const std::string& path) {
    if (!list.is_array()) fail(path, "components expects a list");
    for (const json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(path, "a component needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        const ComponentInfo* info = files_.registry_->find(type);
        if (!info) fail(path, "unknown component " + type);
        std::unique_ptr<Component> made = info->create();
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) fail(path, type + ".enabled expects a bool");
            made->setEnabled(c["enabled"].get<bool>());
        }
        Component& comp = obj.addComponent(std::move(made), type);
        for (auto& [key, value] : c.items()) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = info->findField(key);
            if (!field) fail(path, "unknown field " + type + "." + key);
            pending_.push_back({&comp, info, field, &value, scope, path});
        }
    }
}

FieldValue TreeBuilder::bindingValue(const json& j, const Scope& scope) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("op"))
        throw FieldError{"a UI event needs target, component and op"};
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "component" && key != "op" && key != "arg")
            throw FieldError{"unknown key \"" + key + "\" in a UI event"};
    if (!j["target"].is_string() || !j["component"].is_string() || !j["op"].is_string())
        throw FieldError{"a UI event's target, component and op are strings"};
    FieldValue v;
    v.kind = FieldValue::Kind::Binding;
    v.object = resolvePath(scope, j["target"].get<std::string>());
    v.text = j["component"].get<std::string>();
    std::string opName = j["op"].get<std::string>();
    if (v.text == "GameObject") {
        v.op = findObjectOp(opName);
    } else {
        const ComponentInfo* info = files_.registry_->find(v.text);
        if (!info) throw FieldError{"UI event names unknown component " + v.text};
        if (!v.object->getComponent(v.text)) throw FieldError{"dangling reference: " + v.object->path() + " has no " + v.text};
        v.op = info->findOp(opName);
    }
    if (!v.op) throw FieldError{v.text + " has no operation " + opName};
    const json* arg = j.contains("arg") ? &j["arg"] : nullptr;
    auto need = [&](bool ok) {
        if (!ok) throw FieldError{v.text + "." + opName + " takes " + argKindName(v.op->arg) + " as its argument"};
    };
    FieldValue a;
    // Without an argument, an operation that takes one receives the control's own value
    // (the slider's value, the toggle's state) when the event fires.
    if (!arg && v.op->arg != ArgKind::None) {
        v.list.push_back(a);
        return v;
    }
    switch (v.op->arg) {
        case ArgKind::None: need(!arg); break;
        case ArgKind::Int: need(arg && arg->is_number_integer()); a = FieldValue::fromNumber(arg->get<double>(), true); break;
        case ArgKind::Float: need(arg && arg->is_number()); a = FieldValue::fromNumber(arg->get<double>(), false); break;
        case ArgKind::Bool: need(arg && arg->is_boolean()); a = FieldValue::fromBool(arg->get<bool>()); break;
        case ArgKind::String: need(arg && arg->is_string()); a = FieldValue::fromString(arg->get<std::string>()); break;
        case ArgKind::Object:
            need(arg && (arg->is_string() || arg->is_null()));
            if (arg->is_string()) {
                a.kind = FieldValue::Kind::Object;
                a.object = resolvePath(scope, arg->get<std::string>());
            }
            break;
    }
    v.list.push_back(a);
    return v;
}

FieldValue TreeBuilder::toValue(const json& j, const FieldInfo& field, const Scope& scope, bool element) {
    bool isList = !element && field.type.rfind("list<", 0) == 0;
    if (field.binding && !isList) return bindingValue(j, scope);
    if (isList) {
        if (!j.is_array()) throw FieldError{"expects a list"};
        FieldValue v;
        v.kind = FieldValue::Kind::List;
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                v.list.push_back(toValue(j[i], field, scope, true));
            } catch (FieldError& e) {
                throw FieldError{"[" + std::to_string(i) + "] " + e.message};
            }
        }
        return v;
    }
    switch (j.type()) {
        case json::value_t::null: return {};
        case json::value_t::boolean: return FieldValue::fromBool(j.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return FieldValue::fromNumber(j.get<double>(), true);
        case json::value_t::number_float: return FieldValue::fromNumber(j.get<double>(), false);
        case json::value_t::array: {
            if (j.size() < 2 || j.size() > 4) throw FieldError{"a vector has 2 to 4 numbers"};
            FieldValue v;
            v.kind = FieldValue::Kind::Vector;
            for (const auto& x : j) {
                if (!x.is_number()) throw FieldError{"a vector holds numbers only"};
                v.vec[v.vecSize++] = x.get<float>();
            }
            return v;
        }
        case json::value_t::string: {
            std::string s = j.get<std::string>();
            FieldValue v;
            switch (field.strings) {
                case FieldValue::Kind::Object:
                    v.kind = FieldValue::Kind::Object;
                    v.object = resolvePath(scope, s);
                    return v;
                case FieldValue::Kind::Material:
                    v.kind = FieldValue::Kind::Material;
                    v.material = engine_.materials().find(s);
                    if (!v.material) throw FieldError{"unknown material \"" + s + "\""};
                    return v;
                case FieldValue::Kind::Prefab:
                    v.kind = FieldValue::Kind::Prefab;
                    try {
                        v.prefab = files_.prefab(s);
                    } catch (const LoadError& e) {
                        throw FieldError{e.what()};
                    }
                    return v;
                case FieldValue::Kind::Clip:
                    v.kind = FieldValue::Kind::Clip;
                    v.clip = engine_.clips().find(s);
                    if (!v.clip) throw FieldError{"unknown sound clip \"" + s + "\""};
                    return v;
                default: return FieldValue::fromString(std::move(s));
            }
        }
        default: throw FieldError{"a JSON object is not a value for this field"};
    }
}

void TreeBuilder::resolveAll() {
    for (const PendingField& p : pending_) {
        try {
            FieldValue v = toValue(*p.value, *p.field, p.scope, false);
            p.field->assign(*p.component, v);
        } catch (const FieldError& e) {
            fail(p.objectPath, p.info->name + "." + p.field->name + " (" + p.field->type + "): " + e.message);
        } catch (const ScriptError& e) {
            fail(p.objectPath, p.info->name + "." + p.field->name + ": " + e.what());
        }
    }
    pending_.clear();
}

}  // namespace tb
