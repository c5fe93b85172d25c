#pragma once
// PNG pictures of RGBA pixels through libpng: the textures under content/textures/, the files
// the asset generator writes, and the window's screenshots. Headless: no OpenGL here.
#include <cstdint>
#include <string>
#include <vector>

namespace tb::models {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom

    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Pictures wider or taller than this are refused before their pixels are read, so that a file
// that declares a huge picture costs nothing.
inline constexpr int kMaxPngSide = 8192;
// Files larger than this are refused unread.
inline constexpr size_t kMaxPngBytes = 64u << 20;

struct PngOptions {
    // Writes one grey channel when every pixel is opaque grey: a quarter of the size.
    bool greyWhenPossible = false;
    int compression = 6;  // zlib's level, 0..9
};

// Encodes; false with the reason in `error`. The same pixels and options always give the same
// bytes (no time stamps), which the generator's reproducibility relies on.
bool encodePng(const Image& image, std::vector<uint8_t>& out, std::string& error,
               const PngOptions& options = {});
// Decodes any PNG into 8-bit RGBA; false with the reason in `error`.
bool decodePng(const uint8_t* data, size_t size, Image& image, std::string& error);

bool writePng(const std::string& path, const Image& image, std::string& error,
              const PngOptions& options = {});
bool readPng(const std::string& path, Image& image, std::string& error);

}  // namespace tb::models
