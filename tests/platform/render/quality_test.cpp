// What each quality level turns on, and which drivers count as rendering on the CPU.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"

namespace tb::render {
namespace {

// Level -1 must match level 0 and level 7 must match level 2. Going from 0 to 1 brings 4 samples,
// specular, lamps and trilinear filtering; going from 1 to 2 adds shadows and anisotropy 4.
TEST(Quality, EachLevelAddsToTheOneBelowAndLevelsOutsideClampToTheEnds) {
    struct Row {
        int level, samples;
        bool specular, lamps, shadows, trilinear;
        int anisotropy;
    };
    const Row rows[] = {{-1, 1, false, false, false, false, 1},
                        {0, 1, false, false, false, false, 1},
                        {1, 4, true, true, false, true, 1},
                        {2, 4, true, true, true, true, 4},
                        {7, 4, true, true, true, true, 4}};
    for (const Row& r : rows) {
        QualitySettings q = qualitySettings(r.level);
        EXPECT_EQ(q.msaaSamples, r.samples) << r.level;
        EXPECT_EQ(q.specular, r.specular) << r.level;
        EXPECT_EQ(q.lampLight, r.lamps) << r.level;
        EXPECT_EQ(q.shadows, r.shadows) << r.level;
        EXPECT_EQ(q.trilinear, r.trilinear) << r.level;
        EXPECT_EQ(q.anisotropy, r.anisotropy) << r.level;
    }
}

// The word LLVM alone must not decide: the Radeon and SVGA3D strings contain it and still count as
// hardware, while llvmpipe does not. An empty name counts as hardware too, so an unknown driver is
// not taken for a software one.
TEST(Quality, SoftwareRenderersAreToldFromGraphicsHardware) {
    struct Row {
        const char* glRenderer;
        bool software;
    };
    const Row rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    // The renderer string is printed on failure to tell which row broke.
    for (const Row& r : rows) EXPECT_EQ(isSoftwareRenderer(r.glRenderer), r.software) << r.glRenderer;
}

}  // namespace
}  // namespace tb::render
