#include <gtest/gtest.h>

#include "platform/render/mat4.h"

namespace tb::render {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Mat4, PoseMatchesTheTransformMaths) {
    // The renderer's matrices must put a child where Transform says it is.
    Quat q = Quat::euler(20, 135, -10);
    Vec3 t{3, -2, 7}, s{2, 0.5f, 3};
    Mat4 m = Mat4::trs(t, q, s);
    for (Vec3 p : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0.3f, -2, 5}})
        expectNear(m.transformPoint(p), t + q * scale(s, p));
    Mat4 back = m.inverse() * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(back.at(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    EXPECT_GT(m.det3(), 0);
    EXPECT_LT(Mat4::trs(t, q, {-1, 1, 1}).det3(), 0);  // a mirror turns the winding round
}

TEST(Mat4, ProjectionMapsNearAndFarAndKeepsLeftAndRight) {
    Mat4 view = Mat4::view({0, 0, -5}, Quat::identity());
    Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
    Mat4 vp = proj * view;
    auto ndcZ = [&](float z) {
        auto c = vp.transform4({0, 0, z});
        return c[2] / c[3];
    };
    EXPECT_NEAR(ndcZ(-4.5f), -1, 1e-4f);
    EXPECT_NEAR(ndcZ(95), 1, 1e-3f);
    // +x is right on screen and +y up: the world is not mirrored.
    ScreenPoint centre = projectToScreen(vp, view, {0, 0, 5}, 1280, 720);
    ScreenPoint right = projectToScreen(vp, view, {1, 0, 5}, 1280, 720);
    ScreenPoint up = projectToScreen(vp, view, {0, 1, 5}, 1280, 720);
    EXPECT_TRUE(centre.inFront);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
    EXPECT_NEAR(centre.depth, 10, 1e-4f);
    EXPECT_GT(right.x, centre.x);
    EXPECT_LT(up.y, centre.y);
    EXPECT_FALSE(projectToScreen(vp, view, {0, 0, -8}, 1280, 720).inFront);
}

TEST(Mat4, ViewFollowsTheCameraTurn) {
    // A camera turned 90 degrees to the right sees +x straight ahead.
    Mat4 view = Mat4::view({0, 0, 0}, Quat::euler(0, 90, 0));
    expectNear(view.transformPoint({10, 0, 0}), {0, 0, 10});
}

TEST(Mat4, ALabelIsHiddenOnlyByWhatStandsClearlyInFrontOfIt) {
    // The depth buffer holds what the projection made of a distance: read back, it is that distance.
    Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    auto buffered = [&](float distance) {
        auto c = proj.transform4({0, 0, distance});
        return (c[2] / c[3]) * 0.5f + 0.5f;
    };
    for (float d : {0.5f, 4.0f, 30.0f, 250.0f})
        EXPECT_NEAR(viewDepthFromBuffer(buffered(d), 0.3f, 1000), d, d * 1e-3f);
    struct Row {
        float drawn, label;
        bool hidden;
    };
    // A truck's cab 12 m off in front of a label 20 m off hides it; the ground the label rests
    // on, or a sign a few centimetres behind, does not; nothing drawn (the sky) never does.
    for (Row r : {Row{12, 20, true}, Row{20, 20, false}, Row{19.9f, 20, false}, Row{19.2f, 20, true},
                  Row{0.8f, 1.2f, true}, Row{1.1f, 1.2f, false}})
        EXPECT_EQ(depthHides(buffered(r.drawn), r.label, 0.3f, 1000), r.hidden)
            << r.drawn << " before " << r.label;
    EXPECT_FALSE(depthHides(1.0f, 20, 0.3f, 1000));
}

}  // namespace
}  // namespace tb::render
