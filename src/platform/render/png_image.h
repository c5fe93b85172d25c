#pragma once
// The window's pictures: what is on screen as an image, saved as PNG through platform/models.
#include "platform/models/png.h"

namespace tb::render {

using models::Image;
using models::readPng;
using models::writePng;

// Reads the current OpenGL read buffer (rows bottom to top) into an image with rows top to bottom.
Image readFramebuffer(int width, int height);

}  // namespace tb::render
