/*
 * Round-trips a small image through a PNG file in the temp directory, then checks that bad input
 * and bad paths come back as false with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/png_image.h"

namespace tb::render {
namespace {

TEST(PngImage, WritesWhatItReadsBack) {
    Image img;
    // Unequal sides, so swapped width and height would show.
    img.width = 7;
    img.height = 3;
    // Row by row, four bytes a pixel; the largest values, 6 × 30 and 2 × 80, still fit a byte.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(x * 30), uint8_t(y * 80), uint8_t(200), uint8_t(255)});
    auto path = (std::filesystem::temp_directory_path() / "tb_png_roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(writePng(path, img, error)) << error;
    Image back;
    ASSERT_TRUE(readPng(path, back, error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove(path);
}

TEST(PngImage, ErrorsInsteadOfCrashing) {
    std::string error;
    Image empty;
    EXPECT_FALSE(writePng("/tmp/never.png", empty, error));
    Image one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(writePng("/no/such/dir/shot.png", one, error));
    EXPECT_NE(error.find("/no/such/dir"), std::string::npos);
    auto junk = (std::filesystem::temp_directory_path() / "tb_not_a.png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // readPng opens it.
    std::ofstream(junk) << "this is not a picture";
    Image back;
    EXPECT_FALSE(readPng(junk, back, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace tb::render
