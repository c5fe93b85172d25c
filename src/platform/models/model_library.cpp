/*
 * Looks up models and textures by bare name under the content folder and remembers the outcome, a
 * failure with its reason included, so a repeated request is answered from memory. Reading a model
 * passes its materials' texture names through textureExists(), which notes them in named_ without
 * decoding. texture() decodes on demand, and checkTextures() runs it over the noted names.
 */
#include "platform/models/model_library.h"

#include <filesystem>

namespace tb::models {

namespace fs = std::filesystem;

void ModelLibrary::setContentDir(const std::string& dir) {
    // The same folder again keeps the caches. A different one must drop all three maps, because
    // their keys are bare names and would go on answering for the old folder. Pointers already
    // handed out keep their items alive.
    if (dir == contentDir_) return;
    contentDir_ = dir;
    models_.clear();
    textures_.clear();
    named_.clear();
}

std::string ModelLibrary::texturePath(const std::string& name) const {
    return contentDir_ + "/textures/" + name + ".png";
}

std::shared_ptr<const Model> ModelLibrary::model(const std::string& name, std::string* error) {
    auto it = models_.find(name);
    if (it == models_.end()) {
        Entry<Model> e;
        std::string label = "models/" + name + ".glb";
        std::string path = contentDir_ + "/" + label;
        if (!isAssetName(name)) {
            e.error = "no model named \"" + name + "\"";
        } else if (!fs::exists(path)) {
            e.error = "no model named \"" + name + "\" (" + label + ")";
        } else {
            try {
                auto m = readGlbFile(path, label, limits);
                m->name = name;
                // One missing texture refuses the whole model: the throw comes before e.item is
                // set, and the catch below turns it into the entry's reason.
                for (const ModelMaterial& mat : m->materials) {
                    std::string why;
                    if (!mat.look.texture.empty() && !textureExists(mat.look.texture, &why))
                        throw ModelError(label + ": material \"" + mat.look.name + "\": " + why);
                }
                e.item = std::move(m);
            } catch (const ModelError& ex) {
                e.error = ex.what();
            }
        }
        // Failures are stored too, so a file that appears later is not noticed until the folder
        // changes.
        it = models_.emplace(name, std::move(e)).first;
    }
    if (error) *error = it->second.error;
    return it->second.item;
}

bool ModelLibrary::textureExists(const std::string& name, std::string* error) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        bool there = isAssetName(name) && fs::is_regular_file(texturePath(name));
        it = named_.emplace(name, there).first;
    }
    // `error` is written only on failure; texture() relies on this, since it takes a non-empty
    // e.error as something to log.
    if (!it->second && error) *error = "no texture named \"" + name + "\" (textures/" + name + ".png)";
    return it->second;
}

std::shared_ptr<const Texture> ModelLibrary::texture(const std::string& name, std::string* error) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        Entry<Texture> e;
        std::string label = "textures/" + name + ".png";
        if (textureExists(name, &e.error)) {
            auto t = std::make_shared<Texture>();
            t->name = name;
            std::string why;
            // The decoder's own bound is wider than this one: a 4096 x 512 picture decodes, then
            // is refused here and its pixels are freed. A side of exactly 2048 passes.
            if (!readPng(texturePath(name), t->image, why))
                e.error = label + ": " + why;
            else if (t->image.width > kMaxTextureSide || t->image.height > kMaxTextureSide)
                e.error = label + ": " + std::to_string(t->image.width) + " x " +
                          std::to_string(t->image.height) + " pixels, more than " +
                          std::to_string(kMaxTextureSide) + " on a side";
            else
                e.item = std::move(t);
        }
        // Drawing asks every frame and nobody else hears of it: one line for the first time.
        if (!e.error.empty()) engine_->log().error(e.error);
        it = textures_.emplace(name, std::move(e)).first;
    }
    if (error) *error = it->second.error;
    return it->second.item;
}

std::vector<std::string> ModelLibrary::checkTextures() {
    std::vector<std::string> problems;
    std::vector<std::string> names;
    for (const auto& [name, _] : named_) names.push_back(name);
    for (const std::string& name : names) {
        std::string why;
        if (!texture(name, &why)) problems.push_back(why);
    }
    return problems;
}

}  // namespace tb::models
