#pragma once
// The camera's image effects as post-process passes over the resolved scene: bloom (bright
// pass, blur, add) and sun shafts (sky near the sun, radially blurred from the sun's place on
// screen, added). Both run at a quarter of the scene's size; the composite writes the window,
// stretching the scene over it when it was drawn smaller.
#include <string>

#include "platform/render/gl_util.h"
#include "platform/render/scene_view.h"

namespace tb::render {

class PostProcess {
public:
    PostProcess() = default;
    ~PostProcess();
    bool init(std::string& error);
    // `scene` holds the resolved colour and depth, `width` x `height`; `sunUv` is the sun's place
    // on screen (0..1, origin bottom-left) and `sunVisible` whether it is in front of the camera.
    void run(const GlTarget& scene, const Effects& effects, Vec3 sunColor, float sunU, float sunV,
             bool sunVisible, int width, int height, int windowWidth, int windowHeight, const GlMesh& quad);

private:
    GlProgram bright_, blur_, shaftMask_, shaftBlur_, composite_;
    GlTarget bloomA_, bloomB_, shaftA_, shaftB_;
    GLuint black_ = 0;
};

}  // namespace tb::render
