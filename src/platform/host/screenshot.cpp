// The last frame of a scripted run, saved as a PNG.
#include <epoxy/gl.h>

#include "platform/host/window.h"
#include "platform/render/png_image.h"

namespace tb::host {

bool Window::saveScreenshot() {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    render::Image image = render::readFramebuffer(dw, dh);
    std::string error;
    if (!render::writePng(options_.screenshotPath, image, error)) {
        engine_.log().error("screenshot not saved: " + error);
        return false;
    }
    engine_.log().info("screenshot saved to " + options_.screenshotPath);
    return true;
}

}  // namespace tb::host
