// The engine's model library over a content folder of its own: each file read once, one
// library per engine, and what is missing or broken said once with the file's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/models/gltf_fixture.h"
#include "platform/models/model_library.h"
#include "platform/store/memory_preference_store.h"

namespace tb::models {
namespace {

namespace fs = std::filesystem;

class ModelLibraryTest : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tb_library_" + std::to_string(::getpid()));
    MemoryPreferenceStore store;
    Engine engine{store};

    void SetUp() override {
        fs::create_directories(dir / "models");
        fs::create_directories(dir / "textures");
        write("models/box.glb", tbtest::GltfFixture().bytes());
        Image white{2, 2, std::vector<uint8_t>(16, 255)};
        std::string error;
        ASSERT_TRUE(writePng((dir / "textures/asphalt.png").string(), white, error)) << error;
        library().setContentDir(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    ModelLibrary& library() { return engine.service<ModelLibrary>(); }
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    int errors() const {
        int n = 0;
        for (const auto& l : const_cast<Engine&>(engine).log().lines()) n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(ModelLibraryTest, ReadsEachFileOnceAndEachEngineHasItsOwn) {
    auto a = library().model("box");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "box");
    // The file changes on disk; the library keeps what it read.
    write("models/box.glb", {'n', 'o'});
    EXPECT_EQ(library().model("box"), a);
    auto t = library().texture("asphalt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(library().texture("asphalt"), t);
    EXPECT_EQ(t->image.width, 2);

    MemoryPreferenceStore otherStore;
    Engine other(otherStore);
    other.service<ModelLibrary>().setContentDir(dir.string());
    std::string why;
    EXPECT_EQ(other.service<ModelLibrary>().model("box", &why),
              nullptr);  // its own reading of the broken file
    EXPECT_NE(why.find("models/box.glb"), std::string::npos) << why;
}

TEST_F(ModelLibraryTest, WhatIsMissingOrBrokenIsSaidWithItsFile) {
    std::string why;
    EXPECT_EQ(library().model("nothing", &why), nullptr);
    EXPECT_EQ(why, "no model named \"nothing\" (models/nothing.glb)");
    EXPECT_EQ(library().model("../models/box", &why), nullptr);  // names are not paths
    EXPECT_EQ(why, "no model named \"../models/box\"");

    // A model whose material names a texture that is not there is refused as a whole.
    tbtest::GltfFixture f;
    f.doc["images"][0]["uri"] = "../textures/gravel.png";
    write("models/gravelled.glb", f.bytes());
    EXPECT_EQ(library().model("gravelled", &why), nullptr);
    EXPECT_NE(why.find("models/gravelled.glb: material \"Paint\": no texture named \"gravel\""),
              std::string::npos)
        << why;
    EXPECT_EQ(errors(), 0);  // the callers report models: a scene that names one fails to load

    // Textures are decoded when first drawn; a broken one is logged once, however often asked.
    std::ofstream(dir / "textures/cracked.png") << "not a picture";
    EXPECT_TRUE(library().textureExists("cracked"));
    EXPECT_EQ(library().texture("cracked", &why), nullptr);
    EXPECT_EQ(library().texture("cracked"), nullptr);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(why.find("textures/cracked.png"), std::string::npos) << why;
}

TEST_F(ModelLibraryTest, CheckingDecodesEveryTextureNamedAndRefusesHugeOnes) {
    Image big{kMaxTextureSide + 1, 1, std::vector<uint8_t>(size_t(kMaxTextureSide + 1) * 4, 200)};
    std::string error;
    ASSERT_TRUE(writePng((dir / "textures/wide.png").string(), big, error));
    std::ofstream(dir / "textures/cracked.png") << "not a picture";
    EXPECT_TRUE(library().checkTextures().empty());  // nothing named yet
    library().textureExists("asphalt");
    library().textureExists("wide");
    library().textureExists("cracked");
    library().textureExists("absent");
    auto problems = library().checkTextures();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("no texture named \"absent\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("textures/cracked.png"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("more than 2048 on a side"), std::string::npos) << problems[2];
}

}  // namespace
}  // namespace tb::models
