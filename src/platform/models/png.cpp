/*
 * Converts between RGBA images and PNG bytes in memory, with file versions that hold the whole
 * encoded file in memory on the way. libpng calls back into the small functions at the top for its
 * bytes and its messages. A failure inside libpng does not return: onPngError jumps to the setjmp
 * of the encode or decode in progress, which frees the libpng structs and returns false. The
 * caller's error string collects the text, so both clear it before they start.
 */
#include "platform/models/png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace tb::models {

namespace {

// libpng says why in a warning ("Image width exceeds user limit") and then fails with a
// plainer error ("Invalid IHDR data"): the reason given is both.
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = error->empty() ? std::string(message) : *error + ": " + message;
    // libpng requires that an error handler never returns. The temporary strings above are
    // destroyed by now; a jump past live ones would skip their destructors.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    // The last warning replaces earlier ones and stays there even if the work then succeeds, so
    // callers must go by the returned bool, not by an empty string.
    if (error) *error = message;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes are already in the vector. A null flush function would make libpng fall back on its
// default, which takes the io pointer for a FILE*.
void noFlush(png_structp) {}

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // `at` never passes `size`, so the subtraction cannot wrap, while at + length could. With size
    // 100 and at 90, a request for 12 exceeds the 10 left and jumps out before the copy.
    if (length > r->size - r->at) png_error(png, "file ends early");
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
}

bool allOpaqueGrey(const Image& image) {
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != image.rgba[i + 1] || image.rgba[i] != image.rgba[i + 2] ||
            image.rgba[i + 3] != 255)
            return false;
    return true;
}

}  // namespace

bool encodePng(const Image& image, std::vector<uint8_t>& out, std::string& error, const PngOptions& options) {
    // Later steps index by width and height alone, so the buffer must match exactly: 2 x 3 pixels
    // need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "empty or malformed image";
        return false;
    }
    error.clear();
    bool grey = options.greyWhenPossible && allOpaqueGrey(image);
    // The grey rows are made before libpng may jump out of this function.
    std::vector<uint8_t> greyPixels;
    if (grey) {
        greyPixels.resize(size_t(image.width) * size_t(image.height));
        // Red stands for the pixel, since allOpaqueGrey() found the three colours equal.
        for (size_t i = 0; i < greyPixels.size(); ++i) greyPixels[i] = image.rgba[i * 4];
    }
    std::vector<png_bytep> rows(size_t(image.height));
    // Bytes from one row to the next: a width of 100 gives 100 in grey, 400 in RGBA.
    size_t stride = size_t(image.width) * (grey ? 1 : 4);
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] =
            const_cast<png_bytep>((grey ? greyPixels.data() : image.rgba.data()) + size_t(y) * stride);
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng: out of memory";
        return false;
    }
    // Zero on the first pass, non-zero when onPngError jumps back. `error` then holds the reason,
    // and `out` may hold part of a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_level(png, options.compression);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool decodePng(const uint8_t* data, size_t size, Image& image, std::string& error) {
    // The length test comes first because the signature check reads 8 bytes. They are not
    // consumed: the reader starts at 0 and libpng sees them again.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    error.clear();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng: out of memory";
        return false;
    }
    // What changes after setjmp lives behind a pointer: a jump back leaves the locals that
    // were changed meanwhile with unknown values.
    struct State {
        Reader reader;
        std::vector<png_bytep> rows;
        Image made;
    };
    // The pointer itself does not change after setjmp, so it is still good after a jump and the
    // return frees the buffers. The reader only borrows `data`.
    auto state = std::make_unique<State>(State{{data, size, 0}, {}, {}});
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state->reader, readBytes);
    // Must precede png_read_info(), which checks the declared size against these limits.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_read_info(png, info);
    // Whatever the file holds, hand back 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds 255 only where the file gave no transparency: an 8-bit grey pixel of 40 comes out as
    // 40, 40, 40, 255.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the conversions above, or the row size checked below would still describe the
    // file's own layout.
    png_read_update_info(png, info);
    int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    // The row pointers below are spaced w * 4 bytes apart, so a longer row would run past the
    // buffer.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected PNG layout");
    Image& made = state->made;
    made.width = w;
    made.height = h;
    made.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    state->rows.resize(size_t(h));
    for (int y = 0; y < h; ++y) state->rows[size_t(y)] = made.rgba.data() + size_t(y) * size_t(w) * 4;
    png_read_image(png, state->rows.data());
    // Reads on to the end marker, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The caller's image is touched only here; a failed decode leaves it as it was.
    image = std::move(made);
    return true;
}

bool writePng(const std::string& path, const Image& image, std::string& error, const PngOptions& options) {
    std::vector<uint8_t> bytes;
    // Encoding comes before the file is opened, so an image that cannot be encoded does not
    // truncate an existing file.
    if (!encodePng(image, bytes, error, options)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Buffered bytes may fail to reach the disk only now, and a failed write above shows here as
    // well.
    if (!out.flush()) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool readPng(const std::string& path, Image& image, std::string& error) {
    // Opened at the end, so that tellg() gives the size before anything is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    auto size = size_t(in.tellg());
    if (size > kMaxPngBytes) {
        error = path + ": file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::vector<uint8_t> bytes(size);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        error = "cannot read " + path;
        return false;
    }
    // An empty file gets this far and is turned down by decodePng()'s length test.
    return decodePng(bytes.data(), bytes.size(), image, error);
}

}  // namespace tb::models
