/*
 * Reads the frame buffer's pixels back and turns them into an opaque image, top row first.
 */
#include "platform/render/png_image.h"

#include <epoxy/gl.h>

#include <cstring>

namespace tb::render {

Image readFramebuffer(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    // Rows must be packed without padding to match stride. No pixel pack buffer may be bound, or
    // the pointer would count as an offset into it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * stride, raw.data() + size_t(height - 1 - y) * stride,
                    stride);
    // The window's alpha means nothing in a picture of it.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace tb::render
