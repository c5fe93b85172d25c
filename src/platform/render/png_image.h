#pragma once
// PNG files of RGBA pixels through libpng: the window's screenshots, and reading them back in
// the checks that look at them.
#include <cstdint>
#include <string>
#include <vector>

namespace tb::render {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom

    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Writes the image; false with the reason in `error`.
bool writePng(const std::string& path, const Image& image, std::string& error);
bool readPng(const std::string& path, Image& image, std::string& error);

// Reads the current OpenGL read buffer (rows bottom to top) into an image with rows top to bottom.
Image readFramebuffer(int width, int height);

}  // namespace tb::render
