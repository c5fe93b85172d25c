#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/models/png.h"

namespace tb::models {
namespace {

Image gradient(int w, int h, bool grey) {
    Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto v = uint8_t(x * 30 + y);
            img.rgba.insert(img.rgba.end(),
                            {v, grey ? v : uint8_t(y * 80), grey ? v : uint8_t(200), uint8_t(255)});
        }
    return img;
}

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

TEST(PngImage, WritesWhatItReadsBack) {
    Image img = gradient(7, 3, false);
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

// Grey pictures are stored as one channel (the generator's textures) and read back as RGBA;
// a picture with colour in it keeps its channels even when asked for grey.
TEST(PngImage, GreyIsStoredSmallerAndReadBackTheSame) {
    for (bool grey : {true, false}) {
        Image img = gradient(32, 32, grey);
        std::vector<uint8_t> asGrey, asRgba;
        std::string error;
        ASSERT_TRUE(encodePng(img, asGrey, error, {.greyWhenPossible = true})) << error;
        ASSERT_TRUE(encodePng(img, asRgba, error)) << error;
        if (grey)
            EXPECT_LT(asGrey.size(), asRgba.size());
        else
            EXPECT_EQ(asGrey, asRgba);
        Image back;
        ASSERT_TRUE(decodePng(asGrey.data(), asGrey.size(), back, error)) << error;
        EXPECT_EQ(back.rgba, img.rgba);
        std::vector<uint8_t> again;
        ASSERT_TRUE(encodePng(img, again, error, {.greyWhenPossible = true}));
        EXPECT_EQ(again, asGrey);  // no time stamps: the same pixels give the same bytes
    }
}

TEST(PngImage, ErrorsInsteadOfCrashing) {
    std::string error;
    Image empty;
    EXPECT_FALSE(writePng("/tmp/never.png", empty, error));
    Image one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(writePng("/no/such/dir/shot.png", one, error));
    EXPECT_NE(error.find("/no/such/dir"), std::string::npos);
    auto junk = (std::filesystem::temp_directory_path() / "tb_not_a.png").string();
    std::ofstream(junk) << "this is not a picture";
    Image back;
    EXPECT_FALSE(readPng(junk, back, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(junk);
}

// A cut-off file, and one whose header declares a picture far larger than any texture: both are
// refused with a reason, the large one before a single row is allocated.
TEST(PngImage, BrokenFilesAreRefused) {
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(encodePng(gradient(16, 16, false), good, error));

    std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    Image back;
    EXPECT_FALSE(decodePng(cut.data(), cut.size(), back, error));
    EXPECT_FALSE(error.empty());

    // IHDR's width and height are the 4 + 4 bytes after the signature (8), length (4) and type (4).
    // 100,000 pixels each way, with the chunk's checksum made right so that only the size is wrong.
    std::vector<uint8_t> huge = good;
    for (int i : {16, 20}) {
        huge[size_t(i)] = 0x00, huge[size_t(i + 1)] = 0x01, huge[size_t(i + 2)] = 0x86,
        huge[size_t(i + 3)] = 0xA0;
    }
    uint32_t crc = crc32(huge.data() + 12, 17);
    for (int k = 0; k < 4; ++k) huge[size_t(29 + k)] = uint8_t(crc >> (24 - 8 * k));
    error.clear();
    EXPECT_FALSE(decodePng(huge.data(), huge.size(), back, error));
    EXPECT_NE(error.find("limit"), std::string::npos) << "[" << error << "]";
    EXPECT_EQ(back.width, 0);  // nothing half-made is handed back
}

}  // namespace
}  // namespace tb::models
